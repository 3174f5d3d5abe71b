// The dialogs' own work comes later; until then each closes with its OK button or a key.
#include "../platform/window.h"
#include "shell.h"

static LRESULT PendingDialog(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL || wParam == 1009 || wParam == 1010)) {
        EndDialog(hWnd, 0);
        return 1;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT ABTDLGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return PendingDialog(h, m, w, l); }
LRESULT HIGHSCOREDLGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return PendingDialog(h, m, w, l); }
LRESULT ENDGAMEDLGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return PendingDialog(h, m, w, l); }
