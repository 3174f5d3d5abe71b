#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../sound/sound.h"
#include "course.h"
#include "terrain.h"

void PlaceBallOnTee() {
    dblX = BallStartX[CurrentHole];
    dblY = BallStartY[CurrentHole];
    BallX = OldBallX = BallStartX[CurrentHole];
    BallY = OldBallY = BallStartY[CurrentHole];
}

// A putt from where the ball lies, at the dial's angle and the meter's power: its direction
// is worked out afresh and no wall of the last putt counts as touched.
void Putt(HWND hWnd) {
    radians = 0.0;
    SpecialCol = NoContact;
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

// The meter shows the frame the last sequence left it on; the sequence moves it on.
void MonitorOn(HDC hDC, HWND hWnd) {
    DrawBitmap(hWnd, "Monitorltbmp", 448, 293, hDC);
    DrawBitmap(hWnd, "VCRltbmp", 447, 308, hDC);
    DrawBitmap(hWnd, hEqual[EqualCounter], LEVEL_X, LEVEL_Y, hDC);
    EqualFlag = 0;
    EqualCounter = 0;
}

// The same unlit look the monitor picture has by itself. The power light is 2x2: its
// rectangle reaches row 294 so that no half of it stays lit.
void MonitorOff(HDC hDC) {
    FillBox(hDC, 448, 293, 450, 295, DKGRAY_BRUSH);
    FillBox(hDC, 447, 308, 454, 311, DKGRAY_BRUSH);
    FillBox(hDC, LEVEL_X, LEVEL_Y, 431, 304, BLACK_BRUSH);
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

// How a wall of each slope turns the ball, and which way a second contact nudges it.
struct WallBounce {
    INT slope;
    double nudgeX, nudgeY;
    double (*turn)(double degree);
};
static const WallBounce WallBounces[] = {
    {VWallKey.code, 1, 0, [](double d) { return 180 - d < 0 ? 180 - d + 360 : 180 - d; }},
    {HWallKey.code, 0, 1, [](double d) { return 360 - d; }},
    {Wall45Key.code, 0, -1, [](double d) { return d < 90 ? 90 - d : 360 - std::abs(int(90 - d)); }},
    {Wall135Key.code, 0, -1, [](double d) { return d <= 270 ? 270 - d : 360 - std::abs(int(270 - d)); }},
};

// A second contact in a row with the same wall only nudges the ball, so a ball pressed into
// a wall cannot bounce back and forth inside it.
static void BounceOffWall(const WallBounce& wall, INT& nudged) {
    if (SpecialCol == wall.slope) {
        if (wall.nudgeX != 0) dblX += wall.nudgeX;
        if (wall.nudgeY != 0) dblY += wall.nudgeY;
        SpecialCol = NoContact;
        nudged = 1;
    } else {
        SpecialCol = wall.slope;
        Degree = wall.turn(Degree);
        radians = 0.0;
    }
}

void UnlockAfterPutt(HWND hWnd) {
    ButtonSt[BT_OPTIONS] = 0;
    ButtonSt[BT_HELP] = 0;
    ButtonSt[BT_PUTTING] = 0;
    EnablePuttMenu(hWnd, MF_ENABLED);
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
        if (CollissionFlag == NoContact) {
            SpecialCol = NoContact;
            MoveBall(hDC);
            continue;
        }

        const WallBounce* wall = nullptr;
        for (const WallBounce& w : WallBounces)
            if (CollissionFlag == w.slope) wall = &w;
        if (wall) {
            BounceOffWall(*wall, tempflag);
            temp = 260 / Velocity + 1;
        }

        if (CollissionFlag == CupKey.code) {
            MonitorOn(hDC, hWnd);
            RestoreSpot(hDC);
            ShowMonitorScene(hDC, hHolebmp[HB_CUPSCENE]);
            SetTimer(hWnd, TIMER_CUP, 1, nullptr);
            BallAnimX = OldBallAnimX = MONITOR_X;
            BallAnimY = OldBallAnimY = 255;
            Velocity = VelocityInCup;
            StrokesFlag = 1;
        }
        if (CollissionFlag == HazardKey.code) {
            StrokesFlag = 2;
            MonitorOn(hDC, hWnd);
            RestoreSpot(hDC);
            if (SpecialHit[CurrentHole] == 1) ShowMonitorScene(hDC, hHolebmp[HB_WATERSCENE]);
            if (SpecialHit[CurrentHole] == 2) ShowMonitorScene(hDC, hHolebmp[HB_LAVASCENE]);
            SetTimer(hWnd, TIMER_HAZARD, 1, nullptr);
            BallAnimX = OldBallAnimX = MONITOR_X;
            BallAnimY = OldBallAnimY = 255;
            Velocity = VelocityInHazard;
        }
        // The ball reappears at the exit with the next free step; the tick goes on.
        if (CollissionFlag == TunnelKey.code) {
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

        if (wall) {
            if (tempflag == 1) tempflag = 0;
            else PlayWave(hWave[WAVE_WALL]);
            // The new direction waits for the next tick; this step is simply taken back.
            dblX -= dblX2;
            dblY -= dblY2;
        }
        CollissionFlag = NoContact;
    } while (temp < 260 / Velocity + 1);

    Velocity = Velocity + Velocity / (PowerMeter / 2 + 1);
    if (Velocity <= VelocityStops) {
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
        UnlockAfterPutt(hWnd);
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
