// Pictures by resource name, device bitmaps through a picture's own palette, and the
// sunken panels and engraved lines that divide the windows.
#pragma once
#include "../shell/globals.h"

// A 16-colour picture copied unchanged into a DC the caller holds; hWnd only finds the
// program instance.
void DrawBitmap(HWND hWnd, const char* Bitmap, INT x, INT y, HDC hDC);
// The same into the window's own DC, for controls redrawing themselves outside a paint.
void DrawButton(HWND hWnd, const char* Button, INT x, INT y);
// A 256-colour picture, converted through the palette of its own colour table.
void DrawColorBitmap(HWND hWnd, const char* Bitmap, INT x, INT y, HDC hDC);
// A new device bitmap made through the picture's own palette; the caller deletes it.
HBITMAP LoadColorBitmap(HWND hWnd, const char* name, HDC hDC);

// A whole NUL-terminated string at (x, y) in the font and colours the DC holds.
void Text(HDC hDC, int x, int y, const char* text);

// The rectangle from (left, top) up to (right, bottom) in a stock brush.
void FillBox(HDC hDC, int left, int top, int right, int bottom, int stock);
// Sunken light-grey panel, x wide and y high.
void GrayBox(HDC hDC, INT xorigin, INT yorigin, INT x, INT y);
// Engraved lines: black with white below (H) or to the right (V).
void SpeedBumpH(HDC hDC, INT x, INT y, INT xend);
void SpeedBumpV(HDC hDC, INT x, INT y, INT yend);
