// The holes, the ball's motion, terrain sensing, and the cup and hazard sequences.
#pragma once
#include "../shell/globals.h"

// Remakes the nine device bitmaps of hHolebmp: five holes, the ball, three monitor scenes.
void SetupHole(HWND hWnd, HDC hDC);
// The four menu items a putt greys (High Scores, About, Options, Index) and its end enables.
void EnablePuttMenu(HWND hWnd, UINT flags);

void Putt(HWND hWnd);
// One tick of TIMER_MOTION: the ball's steps, its bounces, the tunnel, the cup and hazards.
void CalcNewPos(HWND hWnd, HDC hDC);
void MoveBall(HDC hDC);
void DrawBall(HDC hDC);

// Leaves in CollissionFlag what the screen shows under the corners of the ball's box.
void CheckCollission(HDC hDC);
void SearchColors(HDC hDC, INT x, INT y);

void AnimBallIn(HDC hDC, HWND hWnd);
void AnimWaterIn(HDC hDC, HWND hWnd);
