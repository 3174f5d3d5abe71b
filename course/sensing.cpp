#include "../platform/gdi.h"
#include "course.h"

void SearchColors(HDC hDC, INT x, INT y) {
    if (GetPixel(hDC, x, y) == RGB(0, 0, 0)) CollissionFlag = 1;
    if (GetPixel(hDC, x, y) == RGB(127, 95, 63)) CollissionFlag = 180;
    if (GetPixel(hDC, x, y) == RGB(159, 95, 63)) CollissionFlag = 90;
    if (GetPixel(hDC, x, y) == RGB(191, 159, 95)) CollissionFlag = 135;
    if (GetPixel(hDC, x, y) == RGB(159, 127, 95)) CollissionFlag = 45;
    if (GetPixel(hDC, x, y) == RGB(63, 63, 127)) CollissionFlag = 2;
    if (GetPixel(hDC, x, y) == RGB(63, 95, 63)) CollissionFlag = 3;
}

// The left corners are read last, so they win when the corners disagree.
void CheckCollission(HDC hDC) {
    INT TempBallX = INT(dblX);
    INT TempBallY = INT(dblY);
    SearchColors(hDC, TempBallX + 4, TempBallY);
    SearchColors(hDC, TempBallX + 4, TempBallY + 4);
    SearchColors(hDC, TempBallX, TempBallY);
    SearchColors(hDC, TempBallX, TempBallY + 4);
}
