#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../scoring/turns.h"
#include "../sound/sound.h"
#include "course.h"

void Putt(HWND hWnd) {
    Velocity = 139 / PowerMeter;
    Degree = Led;
    SetTimer(hWnd, TIMER_MOTION, 75, nullptr);
}

// The 5 x 5 spot at (OldBallX, OldBallY) taken back from the hole's own copy.
static void RestoreSpot(HDC hDC) {
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hHolebmp[CurrentHole]);
    BitBlt(hDC, OldBallX, OldBallY, 5, 5, hMemDC, OldBallX - HOLE_X, OldBallY - HOLE_Y, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
}

// The monitor's close-up, shown as soon as the ball is gone from the course.
static void ShowMonitorScene(HDC hDC, HBITMAP hScene) {
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hScene);
    BitBlt(hDC, MONITOR_X, MONITOR_Y, MONITOR_WIDTH, MONITOR_HEIGHT, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
}

void EnablePuttMenu(HWND hWnd, UINT flags) {
    HMENU hMenu = GetMenu(hWnd);
    for (UINT id : {CMD_HIGHSCORES, CMD_ABOUT, CMD_OPTIONS, CMD_HELP}) EnableMenuItem(hMenu, id, MF_BYCOMMAND | flags);
}

void CalcNewPos(HWND hWnd, HDC hDC) {
    INT temp, tempflag, WhichTunnel;

    if (radians == 0.0) {
        radians = Degree / 360.0 * 6.283185307;
        dblX2 = std::cos(radians);
        dblY2 = std::sin(radians) * -1.0;
    }
    temp = 0;
    tempflag = 0;
    do {
        dblX += dblX2;
        dblY += dblY2;
        temp++;
        CheckCollission(hDC);
        if (CollissionFlag == 999) {
            SpecialCol = 999;
            MoveBall(hDC);
            continue;
        }

        // A second contact in a row with the same wall only nudges the ball, so a ball
        // pressed into a wall cannot bounce back and forth inside it.
        if (CollissionFlag == 90) {
            if (SpecialCol == 90) {
                dblX += 1;
                SpecialCol = 999;
                tempflag = 1;
            } else {
                SpecialCol = 90;
                Degree = 180 - Degree;
                if (Degree < 0) Degree += 360;
                radians = 0.0;
            }
            temp = 260 / Velocity + 1;
        }
        if (CollissionFlag == 180) {
            if (SpecialCol == 180) {
                dblY += 1;
                SpecialCol = 999;
                tempflag = 1;
            } else {
                Degree = 360 - Degree;
                SpecialCol = 180;
                radians = 0.0;
            }
            temp = 260 / Velocity + 1;
        }
        if (CollissionFlag == 45) {
            if (SpecialCol == 45) {
                dblY -= 1;
                SpecialCol = 999;
                tempflag = 1;
            } else {
                if (Degree < 90) Degree = 90 - Degree;
                else Degree = 360 - std::abs(int(90 - Degree));
                SpecialCol = 45;
                radians = 0.0;
            }
            temp = 260 / Velocity + 1;
        }
        if (CollissionFlag == 135) {
            if (SpecialCol == 135) {
                dblY -= 1;
                SpecialCol = 999;
                tempflag = 1;
            } else {
                if (Degree <= 270) Degree = 270 - Degree;
                else Degree = 360 - std::abs(int(270 - Degree));
                SpecialCol = 135;
                radians = 0.0;
            }
            temp = 260 / Velocity + 1;
        }

        if (CollissionFlag == 1) {
            MonitorOn(hDC, hWnd);
            RestoreSpot(hDC);
            ShowMonitorScene(hDC, hHolebmp[HB_CUPSCENE]);
            SetTimer(hWnd, TIMER_CUP, 1, nullptr);
            BallAnimX = OldBallAnimX = MONITOR_X;
            BallAnimY = OldBallAnimY = 255;
            Velocity = 601;
            StrokesFlag = 1;
        }
        if (CollissionFlag == 2) {
            StrokesFlag = 2;
            MonitorOn(hDC, hWnd);
            RestoreSpot(hDC);
            if (SpecialHit[CurrentHole] == 1) ShowMonitorScene(hDC, hHolebmp[HB_WATERSCENE]);
            if (SpecialHit[CurrentHole] == 2) ShowMonitorScene(hDC, hHolebmp[HB_LAVASCENE]);
            SetTimer(hWnd, TIMER_HAZARD, 1, nullptr);
            BallAnimX = OldBallAnimX = MONITOR_X;
            BallAnimY = OldBallAnimY = 255;
            Velocity = 602;
        }
        // The ball reappears at the exit with the next free step; the tick goes on.
        if (CollissionFlag == 3) {
            WhichTunnel = INT(random(10));
            PlayWave(hWave[WAVE_TELE]);
            if (WhichTunnel < 6) {
                dblX = TunnelChangeX1[CurrentHole];
                dblY = TunnelChangeY1[CurrentHole];
            } else {
                dblX = TunnelChangeX2[CurrentHole];
                dblY = TunnelChangeY2[CurrentHole];
            }
        }

        if (CollissionFlag == 45 || CollissionFlag == 90 || CollissionFlag == 135 || CollissionFlag == 180) {
            if (tempflag == 1) tempflag = 0;
            else PlayWave(hWave[WAVE_WALL]);
            // The new direction waits for the next tick; this step is simply taken back.
            dblX -= dblX2;
            dblY -= dblY2;
        }
        CollissionFlag = 999;
    } while (temp < 260 / Velocity + 1);

    Velocity = Velocity + Velocity / (PowerMeter / 2 + 1);
    if (Velocity <= 600) {
        SetTimer(hWnd, TIMER_MOTION, Velocity, nullptr);
        return;
    }

    if (Strokes == 9 && StrokesFlag != 1) {
        if (StrokesFlag == 2) ToomanyFlag = 1.0;
        else SetTimer(hWnd, TIMER_TOOMANY, 10, nullptr);
    }
    if (StrokesFlag != 0) {
        // The monitor sequence unlocks the controls when it is done.
        StrokesFlag = 0;
        KillTimer(hWnd, TIMER_MOTION);
    } else {
        KillTimer(hWnd, TIMER_MOTION);
        // After the ninth stroke the putt stays locked until the stroke limit has passed
        // the turn on: a quick second click must not become a tenth stroke.
        if (Strokes != 9) ButtonSt[BT_PUTT] = 0;
        ButtonSt[BT_OPTIONS] = 0;
        ButtonSt[BT_HELP] = 0;
        ButtonSt[BT_PUTTING] = 0;
        EnablePuttMenu(hWnd, MF_ENABLED);
    }
}

void MoveBall(HDC hDC) {
    BallX = INT(dblX);
    BallY = INT(dblY);
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hHolebmp[CurrentHole]);
    BitBlt(hDC, OldBallX, OldBallY, 5, 5, hMemDC, OldBallX - HOLE_X, OldBallY - HOLE_Y, SRCCOPY);
    SelectObject(hMemDC, hHolebmp[HB_BALL]);
    BitBlt(hDC, BallX, BallY, 5, 5, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
    OldBallX = BallX;
    OldBallY = BallY;
}

void DrawBall(HDC hDC) {
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hHolebmp[HB_BALL]);
    BitBlt(hDC, BallX, BallY, 5, 5, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
}
