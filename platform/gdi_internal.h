// What the graphics calls and the window manager share: images, device contexts and
// the objects selected into them. Not for game code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "types.h"

class TextFace;

// A 32-bit image, one 0x00RRGGBB value per pixel, rows top to bottom.
struct Surface {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool changed = false;  // set by every drawing call, cleared when presented
    Surface() = default;
    Surface(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
};

inline uint32_t ToPixel(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline COLORREF ToColorref(uint32_t p) { return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255); }

struct GdiObject {
    enum Kind { Bitmap, Pen, Brush, Font, Palette } kind;
    bool stock = false;
    int selections = 0;  // how many DC slots hold it: a deleted object waits for them
    // Bitmap: its pixels. A bitmap selected into a memory DC is drawn into there.
    Surface image;
    // Pen and brush.
    int penStyle = PS_SOLID;
    COLORREF colour = 0;
    bool nullPen = false, nullBrush = false;
    GdiObject* pattern = nullptr;  // pattern brush: a copy of the bitmap's pixels is kept in image
    // Font.
    int height = 0, width = 0, weight = FW_NORMAL;
    std::string name;
    TextFace* face = nullptr;  // made on first use
    // Palette.
    std::vector<PALETTEENTRY> entries;
    explicit GdiObject(Kind k) : kind(k) {}
};

struct DCRec {
    Surface* surface = nullptr;  // where drawing lands
    int ox = 0, oy = 0;          // the DC's (0,0) in the surface
    RECT clip;                   // in surface pixels, right and bottom exclusive
    RECT drawn;                  // surface pixels drawn through this DC so far
    HWND window = nullptr;       // the window of a window DC, null otherwise
    bool memory = false;
    GdiObject* bitmap = nullptr;  // selected into a memory DC
    GdiObject* pen = nullptr;
    GdiObject* brush = nullptr;
    GdiObject* font = nullptr;
    GdiObject* palette = nullptr;
    COLORREF bk = RGB(255, 255, 255), text = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    POINT pos;
};

namespace gdi {
// Makes a DC on a surface; the window manager uses it for GetDC and BeginPaint.
HDC MakeWindowDC(HWND window, Surface* surface, int ox, int oy, RECT clip);
void FreeWindowDC(HDC dc);
// The box of surface pixels drawn through a DC, all of them, whatever their colour.
RECT DrawnArea(HDC dc);
// A window is freed: DCs still held on it, or on its image, draw nowhere from now on.
void DetachWindow(HWND window, const Surface* image);
// Fills a rectangle of a window DC with a brush (the class background).
void Fill(HDC dc, const RECT& rc, HBRUSH brush);
}  // namespace gdi

// Shared between the graphics files (gdi_objects.cpp, gdi_draw.cpp, gdi_bitmap.cpp, gdi_text.cpp).
namespace gdi_detail {
bool ValidDC(HDC dc);
// A live object or a stock one: a handle that may be read.
bool Usable(GdiObject* o);
void FillPixels(HDC dc, int left, int top, int right, int bottom, uint32_t px);
void PutPixel(HDC dc, int x, int y, uint32_t px);
GdiObject* Register(GdiObject* obj);
GdiObject* StockFont();
void CloseFont(GdiObject* font);  // gdi_text.cpp
}  // namespace gdi_detail
