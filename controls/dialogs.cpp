// The options and new-game dialogs: grey panels over the course picture that set the
// sound, the number of players and the players' names.
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "controls.h"
#include "../sound/sound.h"

namespace {

// What the options dialog found on opening, for Cancel to put back.
INT OldSoundState, OldMidiState, Ply1, Ply2, Ply3, Ply4;

constexpr int NameSize = 26;  // a slot of PlayerName: 25 characters and the zero

// Both dialogs write on their own grey in the program's font.
void BeginText(HDC hDC) {
    SetBkColor(hDC, RGB(192, 192, 192));
    // The caller selects hOldFont back before it gives up the DC.
    hOldFont = HFONT(SelectObject(hDC, hFont));
}

}  // namespace

// The controls change CheckSt themselves as they are clicked, so this procedure keeps a copy from
// WM_CREATE: OK leaves the new values and saves them, Cancel writes the copy back.
LRESULT OPTIONSDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OldSoundState = CheckSt[CS_EFFECTS];
            OldMidiState = CheckSt[CS_SOUNDTRACK];
            Ply1 = CheckSt[CS_PLAYERS1];
            Ply2 = CheckSt[CS_PLAYERS2];
            Ply3 = CheckSt[CS_PLAYERS3];
            Ply4 = CheckSt[CS_PLAYERS4];
            // OPTIONPROC tracks the chosen option apart from CheckSt, so its index is copied too;
            // with only the states restored, the next choice would clear the wrong option.
            OlderOption = OldOption;
            return 0;
        case WM_INITDIALOG: return TRUE;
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
                case IDC_OK:
                    // The save function may be null; the choices then stay in memory only.
                    if (lpfnSaveSettings) lpfnSaveSettings();
                    EndDialog(hWnd, 0);
                    return 0;
                case IDCANCEL:
                case IDC_CANCEL: {
                    // Read before the states are put back. If the soundtrack was on at opening and
                    // then switched off, musicWas is false and the restored state is on, so the
                    // music starts again. Where the two agree, the music is left alone.
                    bool musicWas = CheckSt[CS_SOUNDTRACK] != 0;
                    CheckSt[CS_EFFECTS] = OldSoundState;
                    CheckSt[CS_SOUNDTRACK] = OldMidiState;
                    CheckSt[CS_PLAYERS1] = Ply1;
                    CheckSt[CS_PLAYERS2] = Ply2;
                    CheckSt[CS_PLAYERS3] = Ply3;
                    CheckSt[CS_PLAYERS4] = Ply4;
                    OldOption = OlderOption;
                    // The soundtrack box acts at once, so Cancel brings the music back in line too.
                    HWND hMain = GetParent(hWnd);
                    if (musicWas && !CheckSt[CS_SOUNDTRACK]) StopMidi(hMain);
                    if (!musicWas && CheckSt[CS_SOUNDTRACK]) {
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

// Asks for the names one after another in a single edit box. Number is the player being asked,
// from 1, and Counter is how many will be asked; both are static because they must last from one
// message to the next.
LRESULT NEWGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static INT Number, Counter, n;
    switch (message) {
        case WM_INITDIALOG: {
            HWND hEdit = GetDlgItem(hWnd, IDC_NAME);
            SendMessage(hEdit, WM_SETFONT, WPARAM(hFont), FALSE);
            Number = 1;
            SendMessage(hEdit, WM_SETTEXT, 0, LPARAM(PlayerName[0]));
            Counter = 1;
            n = CS_PLAYERS1;
            // Finds the option that is on: with the third on, Counter goes 1, 2, 3. The scan ends
            // at CS_PLAYERS4 even if none is on, and relies on the four indexes being consecutive.
            while (CheckSt[n] == 0 && n < CS_PLAYERS4) {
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
            // PlayerNum is indexed by Number itself, while a player's slot in PlayerName is one
            // lower.
            DrawBitmap(hWnd, PlayerNum[Number], 174, 138, hDC);
            EndPaint(hWnd, &ps);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDC_OK) {
                HWND hEdit = GetDlgItem(hWnd, IDC_NAME);
                if (Number == Counter) {
                    // The size passed includes the closing zero, so a longer name is cut to 25
                    // characters.
                    SendMessage(hEdit, WM_GETTEXT, NameSize, LPARAM(PlayerName[Number - 1]));
                    if (lpfnSaveSettings) lpfnSaveSettings();
                    EndDialog(hWnd, 0);
                } else {
                    Number++;
                    HDC hDC = GetDC(hWnd);
                    // Drawn here because changing Number causes no paint by itself; WM_PAINT
                    // repeats the same picture when the box is uncovered.
                    DrawBitmap(hWnd, PlayerNum[Number], 174, 138, hDC);
                    ReleaseDC(hWnd, hDC);
                    // Number has already moved on, so the typed name goes to Number - 2. With two
                    // players, the first OK makes Number 2, stores slot 0 and shows slot 1; the
                    // second OK stores slot 1 and closes the box.
                    SendMessage(hEdit, WM_GETTEXT, NameSize, LPARAM(PlayerName[Number - 2]));
                    SendMessage(hEdit, WM_SETTEXT, 0, LPARAM(PlayerName[Number - 1]));
                    SendMessage(hEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));
                }
                return TRUE;
            }
            // Other commands, Escape included, leave the box open.
            break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
