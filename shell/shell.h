// The program entry and the main window.
#pragma once
#include "globals.h"

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpszCmdLine, int nCmdShow);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Window procedures of the dialogs, registered at start-up.
LRESULT ABTDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HIGHSCOREDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OPTIONSDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT NEWGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ENDGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
