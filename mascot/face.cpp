#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../sound/sound.h"
#include "mascot.h"

void AnimateSetup(HWND hWnd, HDC hDC) {
    while (Face < 13) {
        FaceBmp[Face] = LoadColorBitmap(hWnd, hFace[Face], hDC);
        Face++;
    }
}

// A frame is one plain copy of its prepared bitmap, no palette work: this runs every 30 ms.
static void DrawFace(HDC hDC, INT frame, int x, int y) {
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, FaceBmp[frame]);
    BitBlt(hDC, x, y, 164, 38, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
}

void Animate(HDC hDC) { DrawFace(hDC, Face, MASCOT_X, MASCOT_Y); }
void AnimateAbt(HDC hDC) { DrawFace(hDC, Face2, ABOUT_MASCOT_X, ABOUT_MASCOT_Y); }

void MascotOpeningTick(HWND hWnd, HDC hDC) {
    if (Face <= 4) {
        // The closed eyes hold for a long pause before they open.
        SetTimer(hWnd, TIMER_OPENING, Face == 4 ? 2500 : 75, nullptr);
        Animate(hDC);
    } else {
        Animate(hDC);
        SetTimer(hWnd, TIMER_OPENING, 30, nullptr);
        if (Face == 5) PlayWave(hWave[WAVE_INTRO]);
        if (Face == 6) {
            Face = 0;
            KillTimer(hWnd, TIMER_OPENING);
            SetTimer(hWnd, TIMER_IDLE, 30, nullptr);
            AnimFlag = 1;
            SetTimer(hWnd, TIMER_TITLE, 2000, nullptr);
        }
    }
    Face++;
}

// Both mascots run this on their own frame and kind of animation (0 none, 1 blink,
// 2 glint); a start only chooses, the drawing begins on the next tick.
static void IdleStep(INT& face, INT& blink, void (*draw)(HDC), HDC hDC) {
    if (blink == 0) {
        if (random(100) >= 3) return;
        if (random(10) < 6) {
            blink = 1;
            face = 4;
        } else {
            blink = 2;
            face = 7;
        }
        return;
    }
    draw(hDC);
    face++;
    if (blink == 1 && face >= 7) {
        face = 0;
        blink = 0;
    }
    if (blink == 2 && face >= 13) {
        // The resting face follows the last glint frame within the same tick.
        face = 6;
        draw(hDC);
        face = 0;
        blink = 0;
    }
}

void MascotIdleTick(HDC hDC) { IdleStep(Face, BlinkFlag, Animate, hDC); }
void MascotAboutTick(HDC hDC) { IdleStep(Face2, BlinkFlag2, AnimateAbt, hDC); }
