// The options and new-game dialogs: grey panels over the course picture that set the
// sound, the number of players and the players' names.
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../scoring/jub.h"
#include "../shell/shell.h"
#include "../sound/sound.h"
#include "controls.h"

namespace {

// What the options dialog found on opening, for Cancel to put back.
INT OldSoundState, OldMidiState, Ply1, Ply2, Ply3, Ply4;

constexpr int NameField = 101;
constexpr int NameSize = 26;  // a slot of PlayerName: 25 characters and the zero

void Text(HDC hDC, int x, int y, const char* text) {
    int n = 0;
    while (text[n]) ++n;
    TextOut(hDC, x, y, text, n);
}

// Both dialogs write on their own grey in the program's font.
void BeginText(HDC hDC) {
    SetBkColor(hDC, RGB(192, 192, 192));
    hOldFont = HFONT(SelectObject(hDC, hFont));
}

}  // namespace

LRESULT OPTIONSDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OldSoundState = CheckSt[1];
        OldMidiState = CheckSt[2];
        Ply1 = CheckSt[3];
        Ply2 = CheckSt[4];
        Ply3 = CheckSt[5];
        Ply4 = CheckSt[6];
        OlderOption = OldOption;
        return 0;
    case WM_INITDIALOG:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        GrayBox(hDC, 40, 25, 63, 22);
        GrayBox(hDC, 40, 73, 92, 22);
        GrayBox(hDC, 163, 25, 100, 63);
        BeginText(hDC);
        Text(hDC, 45, 29, "Sound F/X");
        Text(hDC, 45, 77, "Midi Soundtrack");
        Text(hDC, 168, 29, "Number of Players");
        Text(hDC, 168, 52, " 1       2       3      4");
        SelectObject(hDC, hOldFont);
        SpeedBumpV(hDC, 142, 0, 107);
        SpeedBumpH(hDC, 0, 107, 284);
        DrawBitmap(hWnd, "Optionsbmp", 107, 165, hDC);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
        case 1009:
            SaveJUB();
            EndDialog(hWnd, 0);
            return 0;
        case IDCANCEL:
        case 1010: {
            bool musicWas = CheckSt[2] != 0;
            CheckSt[1] = OldSoundState;
            CheckSt[2] = OldMidiState;
            CheckSt[3] = Ply1;
            CheckSt[4] = Ply2;
            CheckSt[5] = Ply3;
            CheckSt[6] = Ply4;
            OldOption = OlderOption;
            // The soundtrack box acts at once, so Cancel brings the music back in line too.
            HWND hMain = GetParent(hWnd);
            if (musicWas && !CheckSt[2]) StopMidi(hMain);
            if (!musicWas && CheckSt[2]) {
                StopMidi(hMain);
                PlayMidi(hMain);
            }
            EndDialog(hWnd, 0);
            return 0;
        }
        }
        break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT NEWGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static INT Number, Counter, n;
    switch (message) {
    case WM_INITDIALOG: {
        HWND hEdit = GetDlgItem(hWnd, NameField);
        SendMessage(hEdit, WM_SETFONT, WPARAM(hFont), FALSE);
        Number = 1;
        SendMessage(hEdit, WM_SETTEXT, 0, LPARAM(PlayerName[0]));
        Counter = 1;
        n = 3;
        while (CheckSt[n] == 0 && n < 6) {
            Counter++;
            n++;
        }
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        GrayBox(hDC, 31, 23, 222, 30);
        BeginText(hDC);
        Text(hDC, 36, 31, "Player Name:");
        SelectObject(hDC, hOldFont);
        DrawBitmap(hWnd, "Playerbmp", 108, 131, hDC);
        DrawBitmap(hWnd, PlayerNum[Number], 174, 138, hDC);
        EndPaint(hWnd, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == 1009) {
            HWND hEdit = GetDlgItem(hWnd, NameField);
            if (Number == Counter) {
                SendMessage(hEdit, WM_GETTEXT, NameSize, LPARAM(PlayerName[Number - 1]));
                SaveJUB();
                EndDialog(hWnd, 0);
            } else {
                Number++;
                HDC hDC = GetDC(hWnd);
                DrawBitmap(hWnd, PlayerNum[Number], 174, 138, hDC);
                ReleaseDC(hWnd, hDC);
                SendMessage(hEdit, WM_GETTEXT, NameSize, LPARAM(PlayerName[Number - 2]));
                SendMessage(hEdit, WM_SETTEXT, 0, LPARAM(PlayerName[Number - 1]));
                SendMessage(hEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));
            }
            return TRUE;
        }
        break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
