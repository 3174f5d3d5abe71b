// The program entry and the main window.
#pragma once
#include "globals.h"

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpszCmdLine, int nCmdShow);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
