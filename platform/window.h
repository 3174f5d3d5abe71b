// Windows, classes, messages, timers, dialogs, the menu and help.
#pragma once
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
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h,
                  HWND parent, HMENU menu, HINSTANCE inst, void* param);
BOOL DestroyWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL UpdateWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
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

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* msg, HWND hWnd, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int code);
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Timers never fire sooner than asked, nor more often than once a clock tick.
UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, void* unused);
BOOL KillTimer(HWND hWnd, UINT id);

// Dialogs from the templates of the resource script, at 2 pixels per dialog unit.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE inst);
HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc);
int DialogBox(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc);
BOOL EndDialog(HWND hDlg, int result);

HMENU GetMenu(HWND hWnd);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);

BOOL WinHelp(HWND hWnd, const char* file, UINT command, DWORD data);
