#include "turns.h"

// Turns and the scorecard come with the whole-game work.
void NextPlayer(HDC, HWND) {}
void FindNumPlayers() {}
void ShowPlayerNum(HDC, HWND) {}
void TooManyStrokes(HDC, HWND) {}
void UpdateStrokes(HDC) {}
void MonitorOn(HDC, HWND) {}
void MonitorOff(HDC) {}
void UpdateScorecard(HDC, HWND) {}
void FinalScoreUpdate() {}
