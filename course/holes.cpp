#include "../draw/draw.h"
#include "course.h"

// Converted once per game, so the ball restores its old spot from a ready copy of the
// very colours the hole shows; the sensing reads those colours back.
void SetupHole(HWND hWnd, HDC hDC) {
    for (INT counter = 0; counter <= 8; counter++) hHolebmp[counter] = LoadColorBitmap(hWnd, hHole[counter], hDC);
}
