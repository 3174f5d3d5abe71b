// The mascot's frames, its opening on the main window and its idle blinks and glints.
#pragma once
#include "../shell/globals.h"

// Makes FaceBmp[Face..12] through each frame's own palette; leaves Face at 13.
void AnimateSetup(HWND hWnd, HDC hDC);
// Frame Face at the main window's mascot place, frame Face2 at the about box's.
void Animate(HDC hDC);
void AnimateAbt(HDC hDC);

// One tick of TIMER_OPENING: the opening, ending in the title screen.
void MascotOpeningTick(HWND hWnd, HDC hDC);
// One tick of TIMER_IDLE: a blink or glint now and then.
void MascotIdleTick(HDC hDC);
// The same idle step for the about box (TIMER_ABOUT), on Face2 and BlinkFlag2.
void MascotAboutTick(HDC hDC);
