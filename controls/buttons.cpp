/*
 * Runs child windows with picture faces as push buttons, check boxes and option buttons. A push
 * button follows a press through down, move and release, sharing its progress in global flags, and
 * sends its parent WM_COMMAND only for a release inside. Check boxes and options act at the press
 * and write CheckSt directly, without telling the dialog. Each window procedure subtracts a base
 * from the control's id to get its index, and leaves ids outside its range to DefWindowProc.
 */
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../sound/sound.h"
#include "controls.h"

// The click notification: the control's handle in the low word, 0 for a click above it.
static LPARAM ClickParam(HWND hWnd) { return MAKELONG(LOWORD(reinterpret_cast<LPARAM>(hWnd)), 0); }

// A point on the left column or the top row counts as outside; one left of or above the
// button arrives as a large unsigned number and fails the width or height test.
static BOOL MouseInside(HWND hWnd, LPARAM lParam) {
    RECT rect;
    GetClientRect(hWnd, &rect);
    WORD x = LOWORD(lParam), y = HIWORD(lParam);
    // Each passed test adds one to a shared count that must be 0 on entry. The callers zero it
    // after every call: a leftover 4 would take the next inside point to 8, which reads as
    // outside.
    if (x < rect.right) MouseInOutFlag++;
    if (x > 0) MouseInOutFlag++;
    if (y < rect.bottom) MouseInOutFlag++;
    if (y > 0) MouseInOutFlag++;
    return MouseInOutFlag == 4;
}

// The power buttons repeat while held.
static void StopRepeat(HWND hWnd, int n) {
    if (n == BT_POWERUP) KillTimer(hWnd, TIMER_REPEATUP);
    if (n == BT_POWERDOWN) KillTimer(hWnd, TIMER_REPEATDN);
}

// A control's face is one picture, the size of the control.
static void PaintFace(HWND hWnd, const char* picture) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    DrawBitmap(hWnd, picture, 0, 0, hDC);
    EndPaint(hWnd, &ps);
}

LRESULT BUTTONPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int id = GetWindowWord(hWnd, GWW_ID);
    int n = id - BUTTON_BASE;
    if (n < 0 || n > BT_PUTT) return DefWindowProc(hWnd, message, wParam, lParam);

    switch (message) {
        case WM_PAINT: PaintFace(hWnd, hButtonup[n]); return 0;
        case WM_LBUTTONDOWN:
            // A locked button leaves MouseBtStateFlag alone, so the move and release that follow
            // do nothing either.
            if (ButtonSt[n] != 0) return 0;
            DrawButton(hWnd, hButtondn[n], 0, 0);
            MouseBtStateFlag = 1;
            // With the mouse captured, a release outside the button still arrives here and ends
            // the press.
            SetCapture(hWnd);
            BtFlag = 1;
            // The first repeat waits 200 ms and later ones 30, so going from 1 to 13 takes about
            // 200 + 11 x 30 = 530 ms.
            if (n == BT_POWERUP) SetTimer(hWnd, TIMER_REPEATUP, 200, nullptr);
            if (n == BT_POWERDOWN) SetTimer(hWnd, TIMER_REPEATDN, 200, nullptr);
            return 0;
        case WM_MOUSEMOVE:
            if (MouseBtStateFlag == 1) {
                if (MouseInside(hWnd, lParam)) {
                    if (BtFlag == 0) DrawButton(hWnd, hButtondn[n], 0, 0);
                    BtFlag = 1;
                } else {
                    if (BtFlag == 1) {
                        // Leaving ends the repeat for this press; coming back only restores the
                        // down face.
                        StopRepeat(hWnd, n);
                        DrawButton(hWnd, hButtonup[n], 0, 0);
                    }
                    BtFlag = 0;
                }
                MouseInOutFlag = 0;
            }
            return 0;
        case WM_LBUTTONUP:
            if (MouseBtStateFlag == 1) {
                StopRepeat(hWnd, n);
                if (MouseInside(hWnd, lParam)) {
                    // The press state and the capture are given up before the command goes out,
                    // because a dialog opened by the parent needs the mouse while SendMessage is
                    // still waiting.
                    MouseInOutFlag = 0;
                    ReleaseCapture();
                    DrawButton(hWnd, hButtonup[n], 0, 0);
                    MouseBtStateFlag = 0;
                    // Sent, not posted: the parent's command, with any dialog it opens, runs
                    // to its end before this release is over.
                    SendMessage(GetParent(hWnd), WM_COMMAND, WPARAM(id), ClickParam(hWnd));
                } else {
                    MouseInOutFlag = 0;
                    ReleaseCapture();
                    MouseBtStateFlag = 0;
                    DrawButton(hWnd, hButtonup[n], 0, 0);
                }
            }
            return 0;
        case WM_TIMER:
            if (wParam == TIMER_REPEATUP) {
                // Power stays within 1 to 13: the meter has 13 segments a bar, and Putt divides by
                // this value.
                if (PowerMeter < 13) {
                    PowerMeter++;
                    // The segments are placed in the parent's coordinates, so they need its DC and
                    // not the button's.
                    HWND hParent = GetParent(hWnd);
                    HDC hDC = GetDC(hParent);
                    ChangeMeter(hWnd, hDC);
                    ReleaseDC(hParent, hDC);
                }
                SetTimer(hWnd, TIMER_REPEATUP, 30, nullptr);
            } else if (wParam == TIMER_REPEATDN) {
                if (PowerMeter > 1) {
                    PowerMeter--;
                    HWND hParent = GetParent(hWnd);
                    HDC hDC = GetDC(hParent);
                    ChangeMeter(hWnd, hDC);
                    ReleaseDC(hParent, hDC);
                }
                SetTimer(hWnd, TIMER_REPEATDN, 30, nullptr);
            }
            return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT CHECKPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int id = GetWindowWord(hWnd, GWW_ID);
    int k = id - CHECK_BASE;
    if (k < 0 || k > 7) return DefWindowProc(hWnd, message, wParam, lParam);

    switch (message) {
        case WM_PAINT: PaintFace(hWnd, hCheckbt[CheckSt[k] ? 1 : 0]); return 0;
        case WM_LBUTTONDOWN: {
            // The soundtrack belongs to the main window, the owner of the options dialog.
            HWND hMain = GetParent(GetParent(hWnd));
            if (CheckSt[k] != 0) {
                DrawButton(hWnd, "Checkbtup", 0, 0);
                CheckSt[k] = 0;
                if (id == IDC_SOUNDTRACK) StopMidi(hMain);
            } else {
                DrawButton(hWnd, "Checkbtdn", 0, 0);
                CheckSt[k] = 1;
                if (id == IDC_SOUNDTRACK) {
                    StopMidi(hMain);
                    PlayMidi(hMain);
                }
            }
            return 0;
        }
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT OPTIONPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int k = GetWindowWord(hWnd, GWW_ID) - CHECK_BASE;
    if (k < 0 || k > 7) return DefWindowProc(hWnd, message, wParam, lParam);

    switch (message) {
        case WM_CREATE:
            // Each opening of the dialog creates new windows, so the chosen option records its
            // current handle for the next choice to redraw.
            if (k == OldOption) hOldWnd = hWnd;
            return 0;
        case WM_PAINT: PaintFace(hWnd, hOptbt[CheckSt[k] ? 1 : 0]); return 0;
        case WM_LBUTTONDOWN:
            // Without this return, a press on the chosen option would draw it up again through
            // hOldWnd while its state stayed on.
            if (CheckSt[k] != 0) return 0;
            DrawButton(hWnd, "Optbtdn", 0, 0);
            DrawButton(hOldWnd, "Optbtup", 0, 0);
            // OldOption must still name the former choice here; moving it first would leave both
            // options on.
            CheckSt[OldOption] = 0;
            CheckSt[k] = 1;
            OldOption = INT(k);
            hOldWnd = hWnd;
            return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
