// The bitmap push buttons, check boxes and option buttons, the aiming dial and the
// power meter.
#pragma once
#include "../shell/globals.h"

LRESULT BUTTONPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CHECKPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OPTIONPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GENERICPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The About, Options and New Game dialogs.
LRESULT ABTDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OPTIONSDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT NEWGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The aim in whole degrees for a press at (x, y) of the 48 x 44 dial.
INT LedFromPress(int x, int y);
// Which of the 36 marker places (Dirx, Diry) shows the aim.
INT MarkerFromLed(INT aim);
// Moves the direction marker to Led; hDC belongs to the main window.
void UpdateLed(HWND hWnd, HDC hDC);

// All 26 meter segments, on paint.
void UpdateMeter(HWND hWnd, HDC hDC);
// The two segments that one step of PowerMeter changed.
void ChangeMeter(HWND hWnd, HDC hDC);
