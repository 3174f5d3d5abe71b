// The holes, the ball's motion, and the cup and hazard sequences.
#pragma once
#include "../shell/globals.h"

void SetupHole(HWND hWnd, HDC hDC);
void Putt(HWND hWnd);
void CalcNewPos(HWND hWnd, HDC hDC);
void MoveBall(HDC hDC);
void DrawBall(HDC hDC);
void AnimBallIn(HDC hDC, HWND hWnd);
void AnimWaterIn(HDC hDC, HWND hWnd);
