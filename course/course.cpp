#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../sound/sound.h"
#include "course.h"

namespace {

// Where the two sequences differ; everything else they share.
struct Sequence {
    UINT timer;
    INT rollEnd;  // BallAnimX at which the roll-in stops
    bool cup;
};

// The frames are grey balls on black. An OR of colour values would tint the background
// through the grey, so only the frame's non-black pixels are copied.
void DrawFrame(HDC hDC, HDC hFrameDC) {
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (GetPixel(hFrameDC, x, y) != RGB(0, 0, 0))
                BitBlt(hDC, BallAnimX + x, BallAnimY + y, 1, 1, hFrameDC, x, y, SRCCOPY);
}

void AnimStep(HDC hDC, HWND hWnd, HBITMAP hBack, const Sequence& seq) {
    HBITMAP hFrame = LoadBitmap(GetWindowInstance(hWnd), BallAnim[CurrBallAnim]);
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hBack);
    BitBlt(hDC, OldBallAnimX, OldBallAnimY, 11, 11, hMemDC, OldBallAnimX - MONITOR_X, OldBallAnimY - MONITOR_Y,
           SRCCOPY);
    SelectObject(hMemDC, hFrame);
    DrawFrame(hDC, hMemDC);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
    DeleteObject(hFrame);
    OldBallAnimX = BallAnimX;
    OldBallAnimY = BallAnimY;

    // The level meter moves on every other tick.
    if (EqualFlag == 1) {
        EqualFlag = 0;
    } else {
        EqualFlag = 1;
        EqualCounter++;
        if (EqualCounter == 3) EqualCounter = 0;
        DrawBitmap(hWnd, hEqual[EqualCounter], LEVEL_X, LEVEL_Y, hDC);
    }

    if (CurrBallAnim == 0) BallAnimX += 2;
    if (BallAnimX == seq.rollEnd) {
        CurrBallAnim = 1;
        SetTimer(hWnd, seq.timer, 60, nullptr);
        BallAnimX++;  // the sinking frames stand one pixel further on
    } else if (CurrBallAnim == 1) {
        CurrBallAnim = 2;
    } else if (CurrBallAnim == 2) {
        CurrBallAnim = 3;
    } else if (CurrBallAnim == 3) {
        if (seq.cup) {
            PlayWave(hWave[WAVE_HOLE]);
            KillTimer(hWnd, seq.timer);
            UnlockAfterPutt(hWnd);
        } else {
            // After a ninth stroke the stroke limit follows the pause: no putt before it.
            if (ToomanyFlag != 1.0) ButtonSt[BT_PUTT] = 0;
            UnlockAfterPutt(hWnd);
            if (SpecialHit[CurrentHole] == 1) PlayWave(hWave[WAVE_WATER]);
            if (SpecialHit[CurrentHole] == 2) PlayWave(hWave[WAVE_SIZZLE]);
            SetTimer(hWnd, seq.timer, 1500, nullptr);
        }
        CurrBallAnim = 4;
    }
}

}  // namespace

void AnimBallIn(HDC hDC, HWND hWnd) { AnimStep(hDC, hWnd, hHolebmp[HB_CUPSCENE], Sequence{TIMER_CUP, 421, true}); }

void AnimWaterIn(HDC hDC, HWND hWnd) {
    HBITMAP hScene = SpecialHit[CurrentHole] == 2 ? hHolebmp[HB_LAVASCENE] : hHolebmp[HB_WATERSCENE];
    AnimStep(hDC, hWnd, hScene, Sequence{TIMER_HAZARD, 401, false});
}
