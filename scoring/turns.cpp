#include "turns.h"

#include <cstring>
#include <string>

#include "../platform/gdi.h"

void FindNumPlayers() {
    if (CheckSt[3] == 1) TotalNumPlayers = 1;
    if (CheckSt[4] == 1) TotalNumPlayers = 2;
    if (CheckSt[5] == 1) TotalNumPlayers = 3;
    if (CheckSt[6] == 1) TotalNumPlayers = 4;
}

// The count is drawn opaque, so a one-digit count covers the old one.
void UpdateStrokes(HDC hDC) {
    SetBkColor(hDC, RGB(192, 192, 192));
    hOldFont = SelectObject(hDC, hFont);
    const std::string count = std::to_string(Strokes);
    TextOut(hDC, 411, 115, count.c_str(), int(count.size()));
    TextOut(hDC, 370, 115, "Strokes:", 8);
    TextOut(hDC, 370, 100, PlayerName[CurrentPlayer], int(std::strlen(PlayerName[CurrentPlayer])));
    SelectObject(hDC, hOldFont);
}

// Turns and the scorecard come with the whole-game work.
void NextPlayer(HDC, HWND) {}
void ShowPlayerNum(HDC, HWND) {}
void TooManyStrokes(HDC, HWND) {}
void MonitorOn(HDC, HWND) {}
void MonitorOff(HDC) {}
void UpdateScorecard(HDC, HWND) {}
void FinalScoreUpdate() {}
