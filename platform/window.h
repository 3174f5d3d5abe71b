// The window manager as the game calls it. This header holds windows and classes, capture,
// focus and help, and brings in the rest, one header per concern: messages, timers,
// dialogs and the menu (GetDC and BeginPaint are with the graphics calls, in gdi.h).
#pragma once
#include "dialog.h"
#include "menu.h"
#include "message.h"
#include "timer.h"
#include "types.h"

struct WNDCLASS {
    UINT style = 0;
    WindowProc lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

BOOL RegisterClass(const WNDCLASS* wc);
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param);
BOOL DestroyWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL UpdateWindow(HWND hWnd);
BOOL IsIconic(HWND hWnd);
HWND GetParent(HWND hWnd);
WORD GetWindowWord(HWND hWnd, int index);
HINSTANCE GetWindowInstance(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int id);
BOOL GetClientRect(HWND hWnd, RECT* rc);
BOOL InvalidateRect(HWND hWnd, const RECT* rc, BOOL erase);
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND SetFocus(HWND hWnd);
HWND GetFocus();

BOOL WinHelp(HWND hWnd, const char* file, UINT command, DWORD data);
