// Drawing into a DC: pixels, fills with brushes, lines and rectangles with pens, and block
// copies between DCs. Everything lands in the DC's surface, clipped, and is marked drawn.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi.h"
#include "gdi_internal.h"

namespace {

// The part of the surface a DC may touch, in surface pixels.
RECT Bounds(const DCRec* dc) {
    RECT c = dc->clip;
    if (!dc->surface) return RECT{};
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, dc->surface->w);
    c.bottom = std::min(c.bottom, dc->surface->h);
    return c;
}

// Grows the box of what a DC has drawn by surface pixels [l,r) x [t,b).
void MarkDrawn(DCRec* dc, int l, int t, int r, int b) {
    RECT& d = dc->drawn;
    if (d.right <= d.left || d.bottom <= d.top) {
        d = RECT{l, t, r, b};
        return;
    }
    d = RECT{std::min(d.left, l), std::min(d.top, t), std::max(d.right, r), std::max(d.bottom, b)};
}

uint32_t BrushPixel(const GdiObject* brush, int x, int y) {
    if (brush->image.w == 0 || brush->image.h == 0) return ToPixel(brush->colour);
    int w = brush->image.w, h = brush->image.h;
    int px = ((x % w) + w) % w, py = ((y % h) + h) % h;
    return brush->image.px[size_t(py) * w + px];
}

// Fills DC pixels [left,right) x [top,bottom) with a brush.
void FillWithBrush(DCRec* dc, int left, int top, int right, int bottom, const GdiObject* brush) {
    if (!brush || brush->nullBrush) return;
    RECT b = Bounds(dc);
    int l = std::max(left + dc->ox, int(b.left)), r = std::min(right + dc->ox, int(b.right));
    int t = std::max(top + dc->oy, int(b.top)), btm = std::min(bottom + dc->oy, int(b.bottom));
    if (l >= r || t >= btm) return;
    MarkDrawn(dc, l, t, r, btm);
    Surface& s = *dc->surface;
    for (int y = t; y < btm; ++y)
        for (int x = l; x < r; ++x) s.px[size_t(y) * s.w + x] = BrushPixel(brush, x - dc->ox, y - dc->oy);
    s.changed = true;
}

// Pixels a pen puts down, in order: a dotted pen paints every other one, from the first.
struct PenStroke {
    DCRec* dc;
    const GdiObject* pen;
    int index = 0;
    void operator()(int x, int y) {
        bool on = true;
        if (pen->penStyle == PS_DOT) on = index % 2 == 0;
        ++index;
        if (on) gdi_detail::PutPixel(dc, x, y, ToPixel(pen->colour));
    }
};

// Bresenham from (x0,y0) towards (x1,y1); the end point itself is not visited.
template <class Plot>
void Line(int x0, int y0, int x1, int y1, Plot&& plot) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0);
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace

namespace gdi_detail {

void PutPixel(HDC dc, int x, int y, uint32_t px) {
    RECT b = Bounds(dc);
    int sx = x + dc->ox, sy = y + dc->oy;
    if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return;
    dc->surface->px[size_t(sy) * dc->surface->w + sx] = px;
    dc->surface->changed = true;
    MarkDrawn(dc, sx, sy, sx + 1, sy + 1);
}

void FillPixels(HDC dc, int left, int top, int right, int bottom, uint32_t px) {
    GdiObject solid(GdiObject::Brush);
    solid.colour = ToColorref(px);
    FillWithBrush(dc, left, top, right, bottom, &solid);
}

}  // namespace gdi_detail

using gdi_detail::Usable;
using gdi_detail::ValidDC;

void gdi::Fill(HDC dc, const RECT& rc, HBRUSH brush) {
    if (ValidDC(dc) && Usable(brush) && brush->kind == GdiObject::Brush)
        FillWithBrush(dc, rc.left, rc.top, rc.right, rc.bottom, brush);
}

// ---- Drawing ----

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    if (!ValidDC(dst) || !ValidDC(src) || (rop != SRCCOPY && rop != SRCPAINT)) return FALSE;
    if (!dst->surface || !src->surface || w <= 0 || h <= 0) return TRUE;
    RECT db = Bounds(dst), sb = Bounds(src);
    int dx0 = x + dst->ox, dy0 = y + dst->oy;  // surface positions of the first pixel
    int sx0 = sx + src->ox, sy0 = sy + src->oy;
    int i0 = std::max({0, int(db.left) - dx0, int(sb.left) - sx0});
    int i1 = std::min({w, int(db.right) - dx0, int(sb.right) - sx0});
    int j0 = std::max({0, int(db.top) - dy0, int(sb.top) - sy0});
    int j1 = std::min({h, int(db.bottom) - dy0, int(sb.bottom) - sy0});
    if (i0 >= i1 || j0 >= j1) return TRUE;
    Surface& d = *dst->surface;
    const Surface& s = *src->surface;
    // Copying within one image must read the source before it is overwritten; the ball's
    // small copies between two images go straight across, with nothing allocated.
    const uint32_t* from = &s.px[size_t(sy0 + j0) * s.w + sx0 + i0];
    size_t stride = size_t(s.w);
    static std::vector<uint32_t> block;
    if (&d == &s) {
        block.resize(size_t(i1 - i0) * (j1 - j0));
        for (int j = j0; j < j1; ++j)
            std::copy_n(&s.px[size_t(sy0 + j) * s.w + sx0 + i0], i1 - i0, &block[size_t(j - j0) * (i1 - i0)]);
        from = block.data();
        stride = size_t(i1 - i0);
    }
    for (int j = j0; j < j1; ++j) {
        uint32_t* out = &d.px[size_t(dy0 + j) * d.w + dx0 + i0];
        const uint32_t* in = from + size_t(j - j0) * stride;
        if (rop == SRCCOPY) std::copy_n(in, i1 - i0, out);
        else
            for (int i = 0; i < i1 - i0; ++i) out[i] |= in[i];
    }
    d.changed = true;
    MarkDrawn(dst, dx0 + i0, dy0 + j0, dx0 + i1, dy0 + j1);
    return TRUE;
}

BOOL MoveTo(HDC dc, int x, int y) {
    if (!ValidDC(dc)) return FALSE;
    dc->pos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    if (!ValidDC(dc)) return FALSE;
    if (dc->pen && !dc->pen->nullPen) Line(dc->pos.x, dc->pos.y, x, y, PenStroke{dc, dc->pen});
    dc->pos = POINT{x, y};
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!ValidDC(dc)) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right <= left || bottom <= top) return TRUE;
    bool outline = dc->pen && !dc->pen->nullPen;
    if (!outline) {
        // Without a pen the shape is one pixel smaller, as the outline would have been.
        FillWithBrush(dc, left, top, right - 1, bottom - 1, dc->brush);
        return TRUE;
    }
    FillWithBrush(dc, left + 1, top + 1, right - 1, bottom - 1, dc->brush);
    PenStroke stroke{dc, dc->pen};
    int r = right - 1, b = bottom - 1;
    for (int x = left; x <= r; ++x) stroke(x, top);
    for (int y = top + 1; y <= b; ++y) stroke(r, y);
    if (b > top)
        for (int x = r - 1; x >= left; --x) stroke(x, b);
    if (r > left)
        for (int y = b - 1; y > top; --y) stroke(left, y);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rc, HBRUSH brush) {
    if (!ValidDC(dc) || !rc || !Usable(brush) || brush->kind != GdiObject::Brush) return 0;
    FillWithBrush(dc, rc->left, rc->top, rc->right, rc->bottom, brush);
    return 1;
}

void SetRect(RECT* rc, int left, int top, int right, int bottom) {
    if (rc) *rc = RECT{left, top, right, bottom};
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!ValidDC(dc)) return CLR_INVALID;
    RECT b = Bounds(dc);
    int sx = x + dc->ox, sy = y + dc->oy;
    if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return CLR_INVALID;
    return ToColorref(dc->surface->px[size_t(sy) * dc->surface->w + sx]);
}
