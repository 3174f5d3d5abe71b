// The end-game card and the ten-entry high-score table.
#pragma once
#include "../shell/globals.h"

// Enters every player's course total that reaches the table; a tie goes in front.
void UpdateHighScores();
// The end-game card and the High Scores dialog.
LRESULT ENDGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HIGHSCOREDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
