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
#include "../scoring/highscores.h"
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
    FillBox(hDC, MONITOR_X, MONITOR_Y, MONITOR_X + MONITOR_WIDTH, MONITOR_Y + MONITOR_HEIGHT, BLACK_BRUSH);
    KillTimer(hWnd, TIMER_HAZARD);
    MonitorOff(hDC);
    CurrBallAnim = 0;
    if (ToomanyFlag == 1.0) SetTimer(hWnd, TIMER_TOOMANY, 10, nullptr);
}

// Only a ball that is still rolling waits for the window and resumes with it: a cup or
// hazard sequence keeps the putt under way, but its ball has stopped (Velocity past 600).
bool BallRolling() { return ButtonSt[BT_PUTTING] == 1 && Velocity <= VelocityStops; }

void PuttSequence(HWND hWnd) {
    // A release that comes after the stroke limit or the end of the game has locked the
    // putt button starts nothing.
    if (ButtonSt[BT_PUTT] != 0) return;
    HDC hDC = GetDC(hWnd);
    // A putt in the pause after a hazard first finishes that hazard, so the next sequence
    // starts from a clean state.
    if (CurrBallAnim == 5) CloseHazard(hWnd, hDC);
    ButtonSt[BT_PUTT] = 1;
    ButtonSt[BT_OPTIONS] = 1;
    ButtonSt[BT_HELP] = 1;
    ButtonSt[BT_PUTTING] = 1;
    EnablePuttMenu(hWnd, MF_GRAYED);
    PlayWave(hWave[WAVE_PUTT]);
    Putt(hWnd);
    Strokes += 1;
    UpdateStrokes(hDC);
    ReleaseDC(hWnd, hDC);
}

// Whatever the last game still had in flight ends here: the title and mascot, the rolling
// ball, the cup and hazard sequences, the stroke limit and the end-game card.
static void EndSequencesInFlight(HWND hWnd) {
    AnimFlag = 2;
    KillTimer(hWnd, TIMER_CUP);
    KillTimer(hWnd, TIMER_IDLE);
    KillTimer(hWnd, TIMER_OPENING);
    for (UINT id : {TIMER_HAZARD, TIMER_MOTION, TIMER_TITLE, TIMER_TOOMANY, TIMER_ENDGAME}) KillTimer(hWnd, id);
    CurrBallAnim = 0;
    StrokesFlag = 0;
    ToomanyFlag = 0.0;
    UnlockAfterPutt(hWnd);
}

// The players the dialog named, on the first hole with no scores yet.
static void ResetGameState() {
    FindNumPlayers();
    CurrentHole = 0;
    CurrentPlayer = 0;
    for (int p = 0; p <= 3; ++p)
        for (int h = 0; h <= 9; ++h) PlayerScore[p][h] = 0;
    for (INT& flag : HighNamesFlag) flag = 0;
    HighScoreFlag = 0;
    PlaceBallOnTee();
    Strokes = 0;
}

// The first hole built and shown, the dial straight up and the scorecard empty.
static void SetUpFirstHole(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    DrawBitmap(hWnd, "Constructbmp", PANEL_X, PANEL_Y, hDC);
    for (int i = 0; i <= 8; ++i) DeleteObject(hHolebmp[i]);
    SetupHole(hWnd, hDC);
    Led = 90;
    UpdateLed(hWnd, hDC);
    UpdateScorecard(hDC, hWnd);
    DrawBitmap(hWnd, hScript[CurrentHole + 1], HOLENUM_X, HOLENUM_Y, hDC);
    RealizePalette(hDC);
    ReleaseDC(hWnd, hDC);
    ButtonSt[BT_PUTT] = 0;
    // Our dialogs leave no repaint behind: the course panel is painted anew for the game.
    RECT panel{PANEL_X, PANEL_Y, PANEL_X + PANEL_WIDTH, PANEL_Y + PANEL_HEIGHT};
    InvalidateRect(hWnd, &panel, TRUE);
}

void NewGameSequence(HWND hWnd) {
    MouseBtStateFlag = 0;
    MouseInOutFlag = 0;
    DialogBox(hInstance, "NewGameDlg", hWnd, lpfnNewGameDlgProc);
    StopMidi(hWnd);
    MidiSong = 2;
    PlayMidi(hWnd);
    EndSequencesInFlight(hWnd);
    ResetGameState();
    SetUpFirstHole(hWnd);
}

void ExitSequence(HWND hWnd) {
    if (ShutDown) return;
    ShutDown = true;
    if (CheckSt[CS_EFFECTS] == 1) sndPlaySound(hWave[WAVE_DOOR], SND_MEMORY);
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
    DrawBitmap(hWnd, "DirBall", DIRBALL_X, DIRBALL_Y, hDC);
    DrawColorBitmap(hWnd, "CourseNamebmp", 10, 352, hDC);
    DrawColorBitmap(hWnd, "Flashbmp", 296, 346, hDC);
    UpdateLed(hWnd, hDC);
    UpdateMeter(hWnd, hDC);
    SpeedBumpH(hDC, 0, 44, 481);
    SpeedBumpV(hDC, 170, 44, 420);
    SpeedBumpH(hDC, 0, 336, 481);
    if (AnimFlag == 1) {
        DrawColorBitmap(hWnd, hFace[6], MASCOT_X, MASCOT_Y, hDC);
        DrawColorBitmap(hWnd, "Presentsbmp", PRESENTS_X, PRESENTS_Y, hDC);
        DrawColorBitmap(hWnd, "Titlebmp", TITLE_X, TITLE_Y, hDC);
    }
    if (AnimFlag == 2) {
        UpdateStrokes(hDC);
        DrawColorBitmap(hWnd, hHole[CurrentHole], HOLE_X, HOLE_Y, hDC);
        DrawBall(hDC);
        DrawColorBitmap(hWnd, "Monitorbmp", 362, 218, hDC);
        UpdateScorecard(hDC, hWnd);
        ShowPlayerNum(hDC, hWnd);
        DrawBitmap(hWnd, hScript[CurrentHole + 1], HOLENUM_X, HOLENUM_Y, hDC);
    }
    RealizePalette(hDC);
    EndPaint(hWnd, &ps);
}

void Timer(HWND hWnd, WPARAM id) {
    HDC hDC = GetDC(hWnd);
    switch (id) {
        case TIMER_OPENING: MascotOpeningTick(hWnd, hDC); break;
        case TIMER_IDLE: MascotIdleTick(hDC); break;
        case TIMER_CUP:
            if (CurrBallAnim == 6) {
                PlayWave(hWave[WAVE_APPLAUSE]);
                KillTimer(hWnd, TIMER_CUP);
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
                    SetTimer(hWnd, TIMER_CUP, 900, nullptr);
                }
            }
            break;
        case TIMER_HAZARD:
            if (CurrBallAnim == 5) {
                CloseHazard(hWnd, hDC);
                break;
            }
            AnimWaterIn(hDC, hWnd);
            // Back on the tee at once; the ball is shown there only when the pause is over.
            if (CurrBallAnim == 4) {
                PlaceBallOnTee();
                CurrBallAnim = 5;
                SetTimer(hWnd, TIMER_HAZARD, 1500, nullptr);
            }
            break;
        case TIMER_MOTION: CalcNewPos(hWnd, hDC); break;
        case TIMER_TITLE:
            KillTimer(hWnd, TIMER_TITLE);
            DrawColorBitmap(hWnd, "Presentsbmp", PRESENTS_X, PRESENTS_Y, hDC);
            DrawColorBitmap(hWnd, "Titlebmp", TITLE_X, TITLE_Y, hDC);
            if (CheckSt[CS_SOUNDTRACK] == 1) PlayMidi(hWnd);
            break;
        case TIMER_TOOMANY:
            TooManyStrokes(hDC, hWnd);
            KillTimer(hWnd, TIMER_TOOMANY);
            NextPlayer(hDC, hWnd);
            break;
        case TIMER_ENDGAME:
            KillTimer(hWnd, TIMER_ENDGAME);
            DialogBox(hInstance, "EndGameProc", hWnd, lpfnEndGameDlgProc);
            break;
        default: break;
    }
    ReleaseDC(hWnd, hDC);
}

LRESULT Command(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        case CMD_NEWGAME: NewGameSequence(hWnd); return 0;
        case CMD_HIGHSCORES: OpenDialog(hWnd, "HighScoreDlg", lpfnHighScoreDlgProc); return 0;
        case CMD_OPTIONS: OpenDialog(hWnd, "OptionsDlg", lpfnOptionsDlgProc); return 0;
        case CMD_ABOUT: OpenDialog(hWnd, "AbtDlgProc", lpfnAbtDlgProc); return 0;
        case CMD_HELP: WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, HELP_INDEX); return 0;
        case CMD_RULES: WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, HELP_RULES); return 0;
        case CMD_TOLVANE: WinHelp(hWnd, "brackle.hlp", HELP_CONTEXT, HELP_TOLVANE); return 0;
        case CMD_EXIT: ExitSequence(hWnd); return 0;
        case CMD_POWERUP:
        case CMD_POWERDOWN: {
            if (wParam == CMD_POWERUP ? PowerMeter >= 13 : PowerMeter <= 1) return 0;
            PowerMeter += wParam == CMD_POWERUP ? 1 : -1;
            HDC hDC = GetDC(hWnd);
            ChangeMeter(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            return 0;
        }
        case CMD_PUTT: PuttSequence(hWnd); return 0;
        case CMD_DIAL: {
            HDC hDC = GetDC(hWnd);
            UpdateLed(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            return 0;
        }
        default: return DefWindowProc(hWnd, message, wParam, lParam);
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
            lpfnSaveSettings = SaveJUB;
            OpenJUB();
            Face = 0;
            SetupWaves(hWnd);
            HDC hDC = GetDC(hWnd);
            AnimateSetup(hWnd, hDC);
            ReleaseDC(hWnd, hDC);
            Face = 0;
            SetTimer(hWnd, TIMER_OPENING, 10, nullptr);
            return 0;
        }
        case WM_DESTROY: ExitSequence(hWnd); return 0;
        case WM_PAINT: Paint(hWnd); return 0;
        case WM_COMMAND: return Command(hWnd, message, wParam, lParam);
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE && ButtonSt[BT_PUTTING] == 1) return 0;
            return DefWindowProc(hWnd, message, wParam, lParam);
        case WM_ACTIVATE:
            switch (LOWORD(wParam)) {
                case WA_INACTIVE:
                    if (ButtonSt[BT_PUTTING] == 1) KillTimer(hWnd, TIMER_MOTION);
                    return 0;
                case WA_CLICKACTIVE:
                    if (BallRolling()) SetTimer(hWnd, TIMER_MOTION, UINT(Velocity), nullptr);
                    return 0;
                default:
                    if (BallRolling()) SetTimer(hWnd, TIMER_MOTION, UINT(Velocity), nullptr);
                    return DefWindowProc(hWnd, message, wParam, lParam);
            }
        case WM_TIMER: Timer(hWnd, wParam); return 0;
        case MM_MCINOTIFY:
            if (wParam == MCI_NOTIFY_SUCCESSFUL) {
                PlayMidi(hWnd);
                return 0;
            }
            return DefWindowProc(hWnd, message, wParam, lParam);
        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
