#include "../platform/gdi.h"
#include "course.h"
#include "terrain.h"

void SearchColors(HDC hDC, INT x, INT y) {
    const COLORREF colour = GetPixel(hDC, x, y);
    for (const TerrainKey& key : TerrainKeys)
        if (colour == RGB(key.r, key.g, key.b)) CollissionFlag = key.code;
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
