// The graphics objects and their bookkeeping: the table of live handles, the stock objects,
// pens and brushes, selecting and deleting, and the device contexts with their settings.
// Drawing is in gdi_draw.cpp, bitmaps and palettes in gdi_bitmap.cpp, text in gdi_text.cpp,
// the bitmap loader in gdi_load.cpp.
#include "gdi.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "gdi_internal.h"

namespace {

struct Registry {
    std::unordered_set<GdiObject*> live;     // made and not yet deleted
    std::unordered_set<GdiObject*> zombies;  // deleted while still selected somewhere
    std::vector<DCRec*> dcs;                 // a few at a time: a list is quicker than a hash
    std::vector<DCRec*> spare;               // freed DCs kept for the next: the ball makes one every step
    GdiObject* stock[NULL_PEN + 1] = {};
    GdiObject* defaultBitmap = nullptr;
    GdiObject* defaultPalette = nullptr;
    // The kept DCs go with the registry at exit, so that a leak check does not count them.
    ~Registry() {
        for (DCRec* dc : spare) delete dc;
    }
};

Registry& R() {
    static Registry r;
    return r;
}

GdiObject* MakeStock(GdiObject::Kind kind) {
    auto* o = new GdiObject(kind);
    o->stock = true;
    return o;
}

void MakeStockObjects() {
    Registry& r = R();
    if (r.defaultBitmap) return;
    auto brush = [](COLORREF c) {
        GdiObject* b = MakeStock(GdiObject::Brush);
        b->colour = c;
        return b;
    };
    auto pen = [](COLORREF c) {
        GdiObject* p = MakeStock(GdiObject::Pen);
        p->colour = c;
        return p;
    };
    r.stock[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    r.stock[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    r.stock[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    // The monitor's unlit lights are (128,128,128) in its picture and are switched off
    // with this brush, so dark grey has to be the same grey.
    r.stock[DKGRAY_BRUSH] = brush(RGB(128, 128, 128));
    r.stock[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    r.stock[NULL_BRUSH] = brush(0);
    r.stock[NULL_BRUSH]->nullBrush = true;
    r.stock[WHITE_PEN] = pen(RGB(255, 255, 255));
    r.stock[BLACK_PEN] = pen(RGB(0, 0, 0));
    r.stock[NULL_PEN] = pen(0);
    r.stock[NULL_PEN]->nullPen = true;
    r.defaultBitmap = MakeStock(GdiObject::Bitmap);
    r.defaultBitmap->image = Surface(1, 1, 0);
    r.defaultPalette = MakeStock(GdiObject::Palette);
}

bool Live(GdiObject* o) { return o && R().live.count(o) != 0; }
// Found among the stock objects by the handle alone: a handle may be stale, and is read only
// once it is known.
bool IsStock(GdiObject* o) {
    const Registry& r = R();
    return o && (o == r.defaultBitmap || o == r.defaultPalette || o == gdi_detail::StockFont() ||
                 std::find(std::begin(r.stock), std::end(r.stock), o) != std::end(r.stock));
}

void Destroy(GdiObject* o) {
    if (o->kind == GdiObject::Font) gdi_detail::CloseFont(o);
    delete o;
}

void Hold(GdiObject* o) {
    if (o && !o->stock) ++o->selections;
}

// A deleted object goes once the last DC that held it lets go.
void Release(GdiObject* o) {
    if (!o || o->stock || o->selections == 0 || --o->selections > 0) return;
    if (R().zombies.erase(o)) Destroy(o);
}

DCRec* NewDC() {
    MakeStockObjects();
    Registry& r = R();
    DCRec* dc = r.spare.empty() ? new DCRec : r.spare.back();
    if (!r.spare.empty()) r.spare.pop_back();
    dc->pen = R().stock[BLACK_PEN];
    dc->brush = R().stock[WHITE_BRUSH];
    dc->font = gdi_detail::StockFont();
    dc->palette = R().defaultPalette;
    r.dcs.push_back(dc);
    return dc;
}

// The DC last found valid: the ball's sensing asks about the same DC 28 times a step.
HDC lastValidDC = nullptr;

void FreeDC(DCRec* dc) {
    if (lastValidDC == dc) lastValidDC = nullptr;
    auto& dcs = R().dcs;
    if (auto it = std::find(dcs.begin(), dcs.end(), dc); it != dcs.end()) {
        *it = dcs.back();
        dcs.pop_back();
    }
    Release(dc->bitmap);
    Release(dc->pen);
    Release(dc->brush);
    Release(dc->font);
    Release(dc->palette);
    Registry& r = R();
    if (r.spare.size() < 4) {
        *dc = DCRec{};
        r.spare.push_back(dc);
    } else {
        delete dc;
    }
}

}  // namespace

namespace gdi_detail {

bool ValidDC(HDC dc) {
    if (dc && dc == lastValidDC) return true;
    if (!dc || std::find(R().dcs.begin(), R().dcs.end(), dc) == R().dcs.end()) return false;
    lastValidDC = dc;
    return true;
}

GdiObject* Register(GdiObject* obj) {
    MakeStockObjects();
    R().live.insert(obj);
    return obj;
}

bool Usable(GdiObject* o) { return Live(o) || IsStock(o); }

}  // namespace gdi_detail

using gdi_detail::Register;
using gdi_detail::Usable;
using gdi_detail::ValidDC;

// ---- Device contexts ----

HDC gdi::MakeWindowDC(HWND window, Surface* surface, int ox, int oy, RECT clip) {
    DCRec* dc = NewDC();
    dc->window = window;
    dc->surface = surface;
    dc->ox = ox;
    dc->oy = oy;
    dc->clip = clip;
    return dc;
}

void gdi::FreeWindowDC(HDC dc) {
    if (ValidDC(dc) && !dc->memory) FreeDC(dc);
}

RECT gdi::DrawnArea(HDC dc) { return ValidDC(dc) ? dc->drawn : RECT{}; }

void gdi::DetachWindow(HWND window, const Surface* image) {
    for (DCRec* dc : R().dcs)
        if (!dc->memory && (dc->window == window || (image && dc->surface == image))) dc->surface = nullptr;
}

HDC CreateCompatibleDC(HDC) {
    DCRec* dc = NewDC();
    dc->memory = true;
    dc->bitmap = R().defaultBitmap;
    dc->surface = &dc->bitmap->image;
    dc->clip = RECT{0, 0, 1, 1};
    return dc;
}

BOOL DeleteDC(HDC dc) {
    if (!ValidDC(dc) || !dc->memory) return FALSE;
    FreeDC(dc);
    return TRUE;
}

// ---- Objects ----

HGDIOBJ GetStockObject(int which) {
    MakeStockObjects();
    if (which < 0 || which > NULL_PEN) return nullptr;
    return R().stock[which];
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    if (!ValidDC(dc) || !Usable(obj)) return nullptr;
    GdiObject** slot = nullptr;
    switch (obj->kind) {
        case GdiObject::Bitmap:
            if (!dc->memory) return nullptr;
            slot = &dc->bitmap;
            break;
        case GdiObject::Pen: slot = &dc->pen; break;
        case GdiObject::Brush: slot = &dc->brush; break;
        case GdiObject::Font: slot = &dc->font; break;
        case GdiObject::Palette: slot = &dc->palette; break;
    }
    GdiObject* previous = *slot;
    Hold(obj);
    *slot = obj;
    if (obj->kind == GdiObject::Bitmap) {
        dc->surface = &obj->image;
        dc->ox = dc->oy = 0;
        dc->clip = RECT{0, 0, obj->image.w, obj->image.h};
    }
    Release(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ obj) {
    if (!obj) return FALSE;
    if (IsStock(obj)) return TRUE;
    Registry& r = R();
    if (!r.live.erase(obj)) return FALSE;
    if (obj->selections) r.zombies.insert(obj);
    else Destroy(obj);
    return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* out) {
    if (!Usable(obj) || !out) return 0;
    if (obj->kind == GdiObject::Bitmap) {
        BITMAP bm;
        bm.bmType = 0;
        bm.bmWidth = obj->image.w;
        bm.bmHeight = obj->image.h;
        bm.bmWidthBytes = obj->image.w * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        bm.bmBits = nullptr;
        int n = std::min<int>(size, sizeof bm);
        if (n <= 0) return 0;
        std::memcpy(out, &bm, size_t(n));
        return n;
    }
    if (obj->kind == GdiObject::Palette && size >= int(sizeof(WORD))) {
        WORD count = WORD(obj->entries.size());
        std::memcpy(out, &count, sizeof count);
        return sizeof count;
    }
    return 0;
}

HPEN CreatePen(int style, int, COLORREF colour) {
    auto* p = new GdiObject(GdiObject::Pen);
    p->penStyle = style == PS_DOT ? PS_DOT : PS_SOLID;
    p->colour = colour & 0xFFFFFF;
    return Register(p);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* b = new GdiObject(GdiObject::Brush);
    b->colour = colour & 0xFFFFFF;
    return Register(b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    if (!Usable(bitmap) || bitmap->kind != GdiObject::Bitmap) return nullptr;
    const Surface& src = bitmap->image;
    int w = std::min(src.w, 8), h = std::min(src.h, 8);
    if (w <= 0 || h <= 0) return nullptr;
    auto* b = new GdiObject(GdiObject::Brush);
    b->image = Surface(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->image.px[size_t(y) * w + x] = src.px[size_t(y) * src.w + x];
    return Register(b);
}

// ---- A DC's mapping and colours ----

int SetMapMode(HDC dc, int mode) {
    if (!ValidDC(dc) || mode != MM_TEXT) return 0;
    int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

int GetMapMode(HDC dc) { return ValidDC(dc) ? dc->mapMode : 0; }

// A no-op on purpose: in MM_TEXT, the only mode, device points are logical points.
BOOL DPtoLP(HDC dc, POINT*, int) { return ValidDC(dc) ? TRUE : FALSE; }

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    if (!ValidDC(dc)) return CLR_INVALID;
    COLORREF previous = dc->bk;
    dc->bk = colour & 0xFFFFFF;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    if (!ValidDC(dc)) return CLR_INVALID;
    COLORREF previous = dc->text;
    dc->text = colour & 0xFFFFFF;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    if (!ValidDC(dc) || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int LiveGdiObjects() { return int(R().live.size() + R().dcs.size()); }
