// The about box: the title screen's pictures over two lines of credits, with its own
// copy of the mascot blinking now and then.
#include "../draw/draw.h"
#include "../mascot/mascot.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "controls.h"

LRESULT ABTDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetTimer(hWnd, TIMER_ABOUT, 30, nullptr);
            // A box closed mid-blink opens again at rest.
            BlinkFlag2 = 0;
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hDC = BeginPaint(hWnd, &ps);
            DrawColorBitmap(hWnd, "Tavlobmp9", ABOUT_MASCOT_X, ABOUT_MASCOT_Y, hDC);
            DrawColorBitmap(hWnd, "Presentsbmp", 121, 67, hDC);
            DrawColorBitmap(hWnd, "Titlebmp", 65, 93, hDC);
            GrayBox(hDC, 15, 158, 255, 52);
            SetBkColor(hDC, RGB(192, 192, 192));
            hOldFont = HFONT(SelectObject(hDC, hFont));
            Text(hDC, 50, 162, "Brackle 1.0  (c) 2026");
            Text(hDC, 50, 190, "by Tolvane: pictures, sounds and code");
            SelectObject(hDC, hOldFont);
            EndPaint(hWnd, &ps);
            return TRUE;
        }
        case WM_TIMER: {
            HDC hDC = GetDC(hWnd);
            if (wParam == TIMER_ABOUT) MascotAboutTick(hDC);
            ReleaseDC(hWnd, hDC);
            return 0;
        }
        case WM_COMMAND:
            // Escape falls through: only Enter and OK close the box.
            if (wParam == IDOK || wParam == IDC_OK) {
                KillTimer(hWnd, TIMER_ABOUT);
                EndDialog(hWnd, 0);
                return TRUE;
            }
            break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
