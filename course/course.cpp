#include "course.h"

// The holes, the putt and the monitor sequences come with the course work; until then a
// game cannot start, so none of these is reached with a game on screen.
void SetupHole(HWND, HDC) {}
void Putt(HWND) {}
void CalcNewPos(HWND, HDC) {}
void MoveBall(HDC) {}
void DrawBall(HDC) {}
void AnimBallIn(HDC, HWND) {}
void AnimWaterIn(HDC, HWND) {}
