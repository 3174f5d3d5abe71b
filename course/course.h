// The holes, the ball's motion, terrain sensing, and the cup and hazard sequences.
#pragma once
#include "../shell/globals.h"

// Remakes the nine device bitmaps of hHolebmp: five holes, the ball, three monitor scenes.
void SetupHole(HWND hWnd, HDC hDC);
// The four menu items a putt greys (High Scores, About, Options, Index) and its end enables.
void EnablePuttMenu(HWND hWnd, UINT flags);
// The end of a putt: Options, Help and the menu take input again (Putt itself is each
// caller's own decision).
void UnlockAfterPutt(HWND hWnd);

// Velocity is the motion timer's interval while the ball rolls; past VelocityStops the ball
// has stopped, and these two mark the sequence that took it.
inline constexpr INT VelocityStops = 600;
inline constexpr INT VelocityInCup = 601;
inline constexpr INT VelocityInHazard = 602;

// The ball on the current hole's tee, where it is drawn next.
void PlaceBallOnTee();
void Putt(HWND hWnd);
// One tick of TIMER_MOTION: the ball's steps, its bounces, the tunnel, the cup and hazards.
void CalcNewPos(HWND hWnd, HDC hDC);
void MoveBall(HDC hDC);
void DrawBall(HDC hDC);

// Leaves in CollissionFlag what the screen shows under the corners of the ball's box.
void CheckCollission(HDC hDC);
void SearchColors(HDC hDC, INT x, INT y);

// The player monitor: lit for a cup or hazard sequence, dark again for the next turn.
void MonitorOn(HDC hDC, HWND hWnd);
void MonitorOff(HDC hDC);
void AnimBallIn(HDC hDC, HWND hWnd);
void AnimWaterIn(HDC hDC, HWND hWnd);
