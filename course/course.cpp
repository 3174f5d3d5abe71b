#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/resource.h"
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
    BitBlt(hDC, OldBallAnimX, OldBallAnimY, 11, 11, hMemDC, OldBallAnimX - 371, OldBallAnimY - 228, SRCCOPY);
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
        DrawBitmap(hWnd, hEqual[EqualCounter], 411, 298, hDC);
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
            PlayWave(hWave[4]);
            KillTimer(hWnd, seq.timer);
            ButtonSt[2] = 0;
            ButtonSt[3] = 0;
            ButtonSt[18] = 0;
            EnablePuttMenu(hWnd, MF_ENABLED);
        } else {
            // After a ninth stroke the stroke limit follows the pause: no putt before it.
            if (ToomanyFlag != 1.0) ButtonSt[11] = 0;
            ButtonSt[2] = 0;
            ButtonSt[3] = 0;
            ButtonSt[18] = 0;
            EnablePuttMenu(hWnd, MF_ENABLED);
            if (SpecialHit[CurrentHole] == 1) PlayWave(hWave[5]);
            if (SpecialHit[CurrentHole] == 2) PlayWave(hWave[7]);
            SetTimer(hWnd, seq.timer, 1500, nullptr);
        }
        CurrBallAnim = 4;
    }
}

}  // namespace

void AnimBallIn(HDC hDC, HWND hWnd) {
    AnimStep(hDC, hWnd, hHolebmp[6], Sequence{3, 421, true});
}

void AnimWaterIn(HDC hDC, HWND hWnd) {
    AnimStep(hDC, hWnd, SpecialHit[CurrentHole] == 2 ? hHolebmp[8] : hHolebmp[7], Sequence{4, 401, false});
}
