/*
 * Draws the filled boxes, sunken panels and engraved lines of the windows with GDI pens and
 * brushes. GrayBox and the SpeedBump functions leave stock objects selected in the DC, so a caller
 * that needs its own pen or brush must select it again.
 */
#include "../platform/gdi.h"
#include "draw.h"

void FillBox(HDC hDC, int left, int top, int right, int bottom, int stock) {
    RECT rc;
    SetRect(&rc, left, top, right, bottom);
    FillRect(hDC, &rc, HBRUSH(GetStockObject(stock)));
}

void GrayBox(HDC hDC, INT xorigin, INT yorigin, INT x, INT y) {
    // R and B lie one past the panel: xorigin 10 and x 100 give R = 110, with the right edge at
    // column 109.
    int R = xorigin + x, B = yorigin + y;
    SelectObject(hDC, GetStockObject(BLACK_PEN));
    SelectObject(hDC, GetStockObject(LTGRAY_BRUSH));
    Rectangle(hDC, xorigin, yorigin, R, B);

    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    MoveTo(hDC, xorigin + 1, yorigin + 1);
    LineTo(hDC, R, yorigin + 1);
    MoveTo(hDC, xorigin + 1, yorigin + 1);
    LineTo(hDC, xorigin + 1, B);
    MoveTo(hDC, xorigin + 2, yorigin + 2);
    LineTo(hDC, R - 1, yorigin + 2);
    MoveTo(hDC, xorigin + 2, yorigin + 2);
    LineTo(hDC, xorigin + 2, B - 1);
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);

    // Drawn last, so white replaces the black outline along the bottom and right.
    SelectObject(hDC, GetStockObject(WHITE_PEN));
    MoveTo(hDC, R - 1, B - 1);
    LineTo(hDC, xorigin + 1, B - 1);
    MoveTo(hDC, R - 1, B - 1);
    LineTo(hDC, R - 1, yorigin + 1);
}

void SpeedBumpH(HDC hDC, INT x, INT y, INT xend) {
    SelectObject(hDC, GetStockObject(BLACK_PEN));
    MoveTo(hDC, x, y);
    // xend is a length, not a coordinate.
    LineTo(hDC, x + xend, y);
    SelectObject(hDC, GetStockObject(WHITE_PEN));
    MoveTo(hDC, x, y + 1);
    LineTo(hDC, x + xend, y + 1);
}

void SpeedBumpV(HDC hDC, INT x, INT y, INT yend) {
    SelectObject(hDC, GetStockObject(BLACK_PEN));
    MoveTo(hDC, x, y);
    LineTo(hDC, x, y + yend);
    SelectObject(hDC, GetStockObject(WHITE_PEN));
    MoveTo(hDC, x + 1, y);
    LineTo(hDC, x + 1, y + yend);
}
