// The main window: creation, the three screen modes, every command and the timers that
// drive the game.
#include "../controls/controls.h"
#include "../course/course.h"
#include "../draw/draw.h"
#include "../mascot/mascot.h"
#include <initializer_list>

#include "../platform/gdi.h"
#include "../platform/sound.h"
#include "../platform/window.h"
#include "../scoring/jub.h"
#include "../scoring/turns.h"
#include "../sound/sound.h"
#include "shell.h"

namespace {

HINSTANCE hInstance;
bool ShutDown = false;  // the Exit command and the window's destruction release things once

void OpenDialog(HWND hWnd, const char* name, FARPROC proc) {
    MouseBtStateFlag = 0;
    MouseInOutFlag = 0;
    DialogBox(hInstance, name, hWnd, proc);
}

// The closing tick of a hazard: the ball shown on the tee, the monitor dark, and after a
// ninth stroke the stroke limit.
void CloseHazard(HWND hWnd, HDC hDC) {
    DrawBall(hDC);
    RECT screen;
    SetRect(&screen, 371, 228, 453, 289);
    FillRect(hDC, &screen, HBRUSH(GetStockObject(BLACK_BRUSH)));
    KillTimer(hWnd, 4);
    MonitorOff(hDC);
    CurrBallAnim = 0;
    if (ToomanyFlag == 1.0) SetTimer(hWnd, 7, 10, nullptr);
}

// Only a ball that is still rolling waits for the window and resumes with it: a cup or
// hazard sequence keeps the putt under way, but its ball has stopped (Velocity past 600).
bool BallRolling() { return ButtonSt[18] == 1 && Velocity <= 600; }

void PuttSequence(HWND hWnd) {
    // A release that comes after the stroke limit or the end of the game has locked the
    // putt button starts nothing.
    if (ButtonSt[11] != 0) return;
    HDC hDC = GetDC(hWnd);
    // A putt in the pause after a hazard first finishes that hazard, so the next sequence
    // starts from a clean state.
    if (CurrBallAnim == 5) CloseHazard(hWnd, hDC);
    ButtonSt[11] = 1;
    ButtonSt[2] = 1;
    ButtonSt[3] = 1;
    ButtonSt[18] = 1;
    EnablePuttMenu(hWnd, MF_GRAYED);
    radians = 0.0;
    PlayWave(hWave[2]);
    SpecialCol = 999;
    Putt(hWnd);
    Strokes += 1;
    UpdateStrokes(hDC);
    ReleaseDC(hWnd, hDC);
}

void NewGameSequence(HWND hWnd) {
    MouseBtStateFlag = 0;
    MouseInOutFlag = 0;
    DialogBox(hInstance, "NewGameDlg", hWnd, lpfnNewGameDlgProc);
    StopMidi(hWnd);
    MidiSong = 2;
    PlayMidi(hWnd);
    AnimFlag = 2;
    KillTimer(hWnd, 3);
    KillTimer(hWnd, 2);
    KillTimer(hWnd, 1);
    // Whatever the last game still had in flight ends here: the rolling ball, the cup and
    // hazard sequences, the title, the stroke limit and the end-game card.
    for (UINT id : {4u, 5u, 6u, 7u, 8u}) KillTimer(hWnd, id);
    CurrBallAnim = 0;
    StrokesFlag = 0;
    ToomanyFlag = 0.0;
    ButtonSt[2] = 0;
    ButtonSt[3] = 0;
    ButtonSt[18] = 0;
    EnablePuttMenu(hWnd, MF_ENABLED);
    FindNumPlayers();
    CurrentHole = 0;
    CurrentPlayer = 0;
    for (int p = 0; p <= 3; ++p)
        for (int h = 0; h <= 9; ++h) PlayerScore[p][h] = 0;
    for (INT& flag : HighNamesFlag) flag = 0;
    HighScoreFlag = 0;
    dblX = BallStartX[CurrentHole];
    dblY = BallStartY[CurrentHole];
    BallX = OldBallX = BallStartX[CurrentHole];
    BallY = OldBallY = BallStartY[CurrentHole];
    Strokes = 0;
    HDC hDC = GetDC(hWnd);
    DrawBitmap(hWnd, "Constructbmp", 184, 58, hDC);
    for (int i = 0; i <= 8; ++i) DeleteObject(hHolebmp[i]);
    SetupHole(hWnd, hDC);
    Led = 90;
    UpdateLed(hWnd, hDC);
    UpdateScorecard(hDC, hWnd);
    DrawBitmap(hWnd, hScript[CurrentHole + 1], 338, 351, hDC);
    RealizePalette(hDC);
    ReleaseDC(hWnd, hDC);
    ButtonSt[11] = 0;
    // Our dialogs leave no repaint behind: the course panel is painted anew for the game.
    RECT panel{184, 58, 468, 324};
    InvalidateRect(hWnd, &panel, TRUE);
}

void ExitSequence(HWND hWnd) {
    if (ShutDown) return;
    ShutDown = true;
    if (CheckSt[1] == 1) sndPlaySound(hWave[6], SND_MEMORY);
    ObliterateMemory(hWnd);
}

void Paint(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    GrayBox(hDC, 180, 54, 290, 272);
    GrayBox(hDC, 180, 346, 34, 72);
    GrayBox(hDC, 252, 346, 34, 72);
    GrayBox(hDC, 364, 360, 48, 44);
    DrawColorBitmap(hWnd, "Scorecardbmp", 10, 54, hDC);
    DrawColorBitmap(hWnd, "Totalsbmp", 10, 242, hDC);
    DrawBitmap(hWnd, "DirBall", 381, 377, hDC);
    DrawColorBitmap(hWnd, "CourseNamebmp", 10, 352, hDC);
    DrawColorBitmap(hWnd, "Flashbmp", 296, 346, hDC);
    UpdateLed(hWnd, hDC);
    UpdateMeter(hWnd, hDC);
    SpeedBumpH(hDC, 0, 44, 481);
    SpeedBumpV(hDC, 170, 44, 420);
    SpeedBumpH(hDC, 0, 336, 481);
    if (AnimFlag == 1) {
        DrawColorBitmap(hWnd, hFace[6], 247, 110, hDC);
        DrawColorBitmap(hWnd, "Presentsbmp", 303, 168, hDC);
        DrawColorBitmap(hWnd, "Titlebmp", 247, 202, hDC);
    }
    if (AnimFlag == 2) {
        UpdateStrokes(hDC);
        DrawColorBitmap(hWnd, hHole[CurrentHole], 200, 84, hDC);
        DrawBall(hDC);
        DrawColorBitmap(hWnd, "Monitorbmp", 362, 218, hDC);
        UpdateScorecard(hDC, hWnd);
        ShowPlayerNum(hDC, hWnd);
        DrawBitmap(hWnd, hScript[CurrentHole + 1], 338, 351, hDC);
    }
    RealizePalette(hDC);
    EndPaint(hWnd, &ps);
}

void Timer(HWND hWnd, WPARAM id) {
    HDC hDC = GetDC(hWnd);
    switch (id) {
        case 1:
            MascotOpeningTick(hWnd, hDC);
            break;
        case 2:
            MascotIdleTick(hDC);
            break;
        case 3:
            if (CurrBallAnim == 6) {
                PlayWave(hWave[9]);
                KillTimer(hWnd, 3);
                CurrBallAnim = 0;
                NextPlayer(hDC, hWnd);
            } else {
                AnimBallIn(hDC, hWnd);
            }
            // In par or better the applause comes first, and the turn passes with it.
            if (CurrBallAnim == 4) {
                if (CoursePars[CurrentHole] < Strokes) {
                    CurrBallAnim = 0;
                    NextPlayer(hDC, hWnd);
                } else {
                    CurrBallAnim = 6;
                    SetTimer(hWnd, 3, 900, nullptr);
                }
            }
            break;
        case 4:
            if (CurrBallAnim == 5) {
                CloseHazard(hWnd, hDC);
                break;
            }
            AnimWaterIn(hDC, hWnd);
            // Back on the tee at once; the ball is shown there only when the pause is over.
            if (CurrBallAnim == 4) {
                dblX = BallStartX[CurrentHole];
                dblY = BallStartY[CurrentHole];
                BallX = OldBallX = BallStartX[CurrentHole];
                BallY = OldBallY = BallStartY[CurrentHole];
                CurrBallAnim = 5;
                SetTimer(hWnd, 4, 1500, nullptr);
            }
            break;
        case 5:
            CalcNewPos(hWnd, hDC);
            break;
        case 6:
            KillTimer(hWnd, 6);
            DrawColorBitmap(hWnd, "Presentsbmp", 303, 168, hDC);
            DrawColorBitmap(hWnd, "Titlebmp", 247, 202, hDC);
            if (CheckSt[2] == 1) PlayMidi(hWnd);
            break;
        case 7:
            TooManyStrokes(hDC, hWnd);
            KillTimer(hWnd, 7);
            NextPlayer(hDC, hWnd);
            break;
        case 8:
            KillTimer(hWnd, 8);
            DialogBox(hInstance, "EndGameProc", hWnd, lpfnEndGameDlgProc);
            break;
        default:
            break;
    }
    ReleaseDC(hWnd, hDC);
}

LRESULT Command(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        case 1001:
            NewGameSequence(hWnd);
            return 0;
        case 998:
            OpenDialog(hWnd, "HighScoreDlg", lpfnHighScoreDlgProc);
            return 0;
        case 1002:
            OpenDialog(hWnd, "OptionsDlg", lpfnOptionsDlgProc);
            return 0;
        case 999:
            OpenDialog(hWnd, "AbtDlgProc", lpfnAbtDlgProc);
            return 0;
        case 1003:
            WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, 1);
            return 0;
        case 903:
            WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, 2);
            return 0;
        case 905:
            WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, 4);
            return 0;
        case 1004:
            ExitSequence(hWnd);
            return 0;
        case 1005:
        case 1006: {
            if (wParam == 1005 ? PowerMeter >= 13 : PowerMeter <= 1) return 0;
            PowerMeter += wParam == 1005 ? 1 : -1;
            HDC hDC = GetDC(hWnd);
            ChangeMeter(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            return 0;
        }
        case 1011:
            PuttSequence(hWnd);
            return 0;
        case 2001: {
            HDC hDC = GetDC(hWnd);
            UpdateLed(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            return 0;
        }
        default:
            return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            hInstance = reinterpret_cast<const CREATESTRUCT*>(lParam)->hInstance;
            lpfnAbtDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(ABTDLGPROC), hInstance);
            lpfnHighScoreDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(HIGHSCOREDLGPROC), hInstance);
            lpfnOptionsDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(OPTIONSDLGPROC), hInstance);
            lpfnNewGameDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(NEWGAMEDLGPROC), hInstance);
            lpfnEndGameDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(ENDGAMEDLGPROC), hInstance);
            OpenJUB();
            Face = 0;
            SetupWaves(hWnd);
            HDC hDC = GetDC(hWnd);
            AnimateSetup(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            Face = 0;
            SetTimer(hWnd, 1, 10, nullptr);
            return 0;
        }
        case WM_DESTROY:
            ExitSequence(hWnd);
            return 0;
        case WM_PAINT:
            Paint(hWnd);
            return 0;
        case WM_COMMAND:
            return Command(hWnd, message, wParam, lParam);
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE && ButtonSt[18] == 1) return 0;
            return DefWindowProc(hWnd, message, wParam, lParam);
        case WM_ACTIVATE:
            switch (LOWORD(wParam)) {
                case WA_INACTIVE:
                    if (ButtonSt[18] == 1) KillTimer(hWnd, 5);
                    return 0;
                case WA_CLICKACTIVE:
                    if (BallRolling()) SetTimer(hWnd, 5, UINT(Velocity), nullptr);
                    return 0;
                default:
                    if (BallRolling()) SetTimer(hWnd, 5, UINT(Velocity), nullptr);
                    return DefWindowProc(hWnd, message, wParam, lParam);
            }
        case WM_TIMER:
            Timer(hWnd, wParam);
            return 0;
        case MM_MCINOTIFY:
            if (wParam == MCI_NOTIFY_SUCCESSFUL) {
                PlayMidi(hWnd);
                return 0;
            }
            return DefWindowProc(hWnd, message, wParam, lParam);
        default:
            return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
