// Turns, strokes, the player number and the scorecard.
#pragma once
#include "../shell/globals.h"

void NextPlayer(HDC hDC, HWND hWnd);
void FindNumPlayers();
void ShowPlayerNum(HDC hDC, HWND hWnd);
void TooManyStrokes(HDC hDC, HWND hWnd);
void UpdateStrokes(HDC hDC);
void UpdateScorecard(HDC hDC, HWND hWnd);
void FinalScoreUpdate();
