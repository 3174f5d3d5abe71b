// The graphics calls: objects and their bookkeeping, device contexts, bitmaps decoded
// from colour tables, palettes, pens, brushes, lines, rectangles, block copies and pixels.
// Text lives in gdi_text.cpp, the bitmap loader in gdi_load.cpp.
#include "gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gdi_internal.h"

namespace {

// Every handle check goes through these sets by pointer value, so a stale handle can be turned
// down without being read. An object enters live in Register and leaves it in DeleteObject; if a
// DC still has it selected it waits in zombies until Release drops the last hold.
struct Registry {
    std::unordered_set<GdiObject*> live;     // made and not yet deleted
    std::unordered_set<GdiObject*> zombies;  // deleted while still selected somewhere
    std::vector<DCRec*> dcs;                 // a few at a time: a list is quicker than a hash
    std::vector<DCRec*> spare;               // freed DCs kept for the next: the ball makes one every step
    // Indexed by the stock constants themselves, with NULL_PEN as the last slot; a slot that
    // MakeStockObjects does not fill stays null, and GetStockObject then returns null for it.
    GdiObject* stock[NULL_PEN + 1] = {};
    GdiObject* defaultBitmap = nullptr;
    GdiObject* defaultPalette = nullptr;
    // The kept DCs go with the registry at exit, so that a leak check does not count them.
    ~Registry() {
        for (DCRec* dc : spare) delete dc;
    }
};

// The static is built on first use, so a call made during another file's static initialisation
// still finds a complete registry.
Registry& R() {
    static Registry r;
    return r;
}

// The stock flag makes Hold and Release skip the object. It is not put in live either, so it is
// not counted by LiveGdiObjects.
GdiObject* MakeStock(GdiObject::Kind kind) {
    auto* o = new GdiObject(kind);
    o->stock = true;
    return o;
}

// Called wherever stock objects may first be needed (NewDC, Register, GetStockObject); a set
// defaultBitmap marks the work as done, so later calls return at once.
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
    // Each new memory DC starts on this one shared 1 x 1 image, so until a real bitmap is selected
    // its drawing is clipped to a single pixel.
    r.defaultBitmap = MakeStock(GdiObject::Bitmap);
    r.defaultBitmap->image = Surface(1, 1, 0);
    r.defaultPalette = MakeStock(GdiObject::Palette);
}

// Looks up the pointer value and does not read the object, so it can be asked about a handle that
// has already been deleted.
bool Live(GdiObject* o) { return o && R().live.count(o) != 0; }
// Found among the stock objects by the handle alone: a handle may be stale, and is read only
// once it is known.
bool IsStock(GdiObject* o) {
    const Registry& r = R();
    return o && (o == r.defaultBitmap || o == r.defaultPalette || o == gdi_detail::StockFont() ||
                 std::find(std::begin(r.stock), std::end(r.stock), o) != std::end(r.stock));
}
// Must come before any read of a handle's kind: the callers below rely on && and || stopping here
// for a stale or null handle.
bool Usable(GdiObject* o) { return Live(o) || IsStock(o); }

void Destroy(GdiObject* o) {
    if (o->kind == GdiObject::Font) gdi_detail::CloseFont(o);
    delete o;
}

// Counts selections, not DCs' names for them: one pen selected into two DCs has a count of 2 and
// needs two releases.
void Hold(GdiObject* o) {
    if (o && !o->stock) ++o->selections;
}

// A deleted object goes once the last DC that held it lets go.
void Release(GdiObject* o) {
    // The zero test comes before the decrement, so the count cannot drop below zero. With a
    // deleted brush held by two DCs, the first release takes 2 to 1 and returns; the second
    // reaches 0, finds it among the zombies and destroys it. An object still live at 0 is in no
    // zombie set and stays.
    if (!o || o->stock || o->selections == 0 || --o->selections > 0) return;
    if (R().zombies.erase(o)) Destroy(o);
}

DCRec* NewDC() {
    MakeStockObjects();
    Registry& r = R();
    // A spare record was reset to DCRec{} in FreeDC, so both paths start from the same default
    // fields. The objects set below are stock ones, which need no Hold.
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
    // The cached handle has to go first: ValidDC answers from it without searching the list, so a
    // freed DC would otherwise still pass as valid.
    if (lastValidDC == dc) lastValidDC = nullptr;
    auto& dcs = R().dcs;
    // The last entry fills the hole, which avoids shifting the rest; the order of the list carries
    // no meaning.
    if (auto it = std::find(dcs.begin(), dcs.end(), dc); it != dcs.end()) {
        *it = dcs.back();
        dcs.pop_back();
    }
    // The releases must come before the record is reset or deleted, as that loses the pointers.
    // This is also where an object deleted while selected here is finally destroyed. A window DC
    // has no bitmap, and Release accepts null.
    Release(dc->bitmap);
    Release(dc->pen);
    Release(dc->brush);
    Release(dc->font);
    Release(dc->palette);
    Registry& r = R();
    // At most four records are kept for reuse; any beyond that are deleted.
    if (r.spare.size() < 4) {
        *dc = DCRec{};
        r.spare.push_back(dc);
    } else {
        delete dc;
    }
}

// The part of the surface a DC may touch, in surface pixels.
RECT Bounds(const DCRec* dc) {
    RECT c = dc->clip;
    // A detached DC gets an empty rectangle. Callers test against it before they touch the
    // surface, and that test is what keeps them from following a null pointer.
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
    // An empty box is replaced rather than joined, or its zeros would drag it to the corner: a
    // first pixel at (50,60) gives {50,60,51,61}, not {0,0,51,61}.
    if (d.right <= d.left || d.bottom <= d.top) {
        d = RECT{l, t, r, b};
        return;
    }
    d = RECT{std::min(d.left, l), std::min(d.top, t), std::max(d.right, r), std::max(d.bottom, b)};
}

uint32_t BrushPixel(const GdiObject* brush, int x, int y) {
    // Only a brush made from a bitmap has an image; a brush without one is a plain colour.
    if (brush->image.w == 0 || brush->image.h == 0) return ToPixel(brush->colour);
    int w = brush->image.w, h = brush->image.h;
    // In C++ the remainder keeps the sign of x, so it is shifted into range: for x = -3 and w = 8,
    // -3 % 8 is -3, plus 8 is 5, and the pattern runs on unbroken across zero.
    int px = ((x % w) + w) % w, py = ((y % h) + h) % h;
    return brush->image.px[size_t(py) * w + px];
}

// Fills DC pixels [left,right) x [top,bottom) with a brush.
void FillWithBrush(DCRec* dc, int left, int top, int right, int bottom, const GdiObject* brush) {
    if (!brush || brush->nullBrush) return;
    RECT b = Bounds(dc);
    // DC coordinates become surface ones by adding the origin, then are cut to the bounds. With ox
    // = 10 and bounds starting at 0, columns [-15,5) become [-5,15) and then [0,15).
    int l = std::max(left + dc->ox, int(b.left)), r = std::min(right + dc->ox, int(b.right));
    int t = std::max(top + dc->oy, int(b.top)), btm = std::min(bottom + dc->oy, int(b.bottom));
    if (l >= r || t >= btm) return;
    MarkDrawn(dc, l, t, r, btm);
    Surface& s = *dc->surface;
    // The origin is taken off again for BrushPixel, so a pattern is anchored to the DC's own (0,0)
    // and not to where the window lies on the surface.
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
        // The count moves on for gaps and for pixels that PutPixel clips away, so clipping does
        // not shift the dots.
        ++index;
        if (on) gdi_detail::PutPixel(dc, x, y, ToPixel(pen->colour));
    }
};

// Bresenham from (x0,y0) towards (x1,y1); the end point itself is not visited.
template <class Plot>
void Line(int x0, int y0, int x1, int y1, Plot&& plot) {
    // From (0,0) to (3,1): dx = 3, dy = 1, err = 2. It plots (0,0), steps x and leaves err at 1;
    // plots (1,0), steps both and leaves err at 3; plots (2,1), steps x and stops on (3,1) without
    // plotting it. Equal end points plot nothing.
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

// Decodes bottom-up (or top-down, for a negative height) rows of 1, 4, 8, 24 or 32 bits.
bool DecodeDib(const BITMAPINFOHEADER& h, const uint8_t* colours, const uint8_t* bits, Surface& out) {
    // The sizes are not passed in: bits must hold stride * height bytes, and colours four bytes
    // for each table entry read. A refused header returns false before out is touched.
    int w = h.biWidth, height = std::abs(h.biHeight);
    if (w <= 0 || height <= 0 || h.biCompression != 0) return false;
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    std::vector<uint32_t> table;
    if (bpp <= 8) {
        // A zero biClrUsed means the full table. The table always has 2^bpp entries, so no pixel
        // value can index past it: a 4-bit picture with 10 colours gets 16 entries, the last six
        // black.
        size_t n = h.biClrUsed ? h.biClrUsed : size_t(1) << bpp;
        n = std::min<size_t>(n, size_t(1) << bpp);
        table.assign(size_t(1) << bpp, 0);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* q = colours + 4 * i;  // blue, green, red, reserved
            table[i] = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
        }
    }
    // Each row is padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 is 4, so the row takes 16 bytes for 15 bytes of colour.
    size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    out = Surface(w, height, 0);
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = bits + stride * row;
        // With a positive height the first stored row is the bottom one: of 4 rows, row 0 lands on
        // y = 3.
        int y = h.biHeight > 0 ? height - 1 - row : row;
        uint32_t* dst = &out.px[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 7 -
                // 2 = 5.
                case 1: dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
                // Two pixels share a byte, the even x in the high half.
                case 4: dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
                case 8: dst[x] = table[src[x]]; break;
                case 24:
                case 32: {
                    // Stored as blue, green, red; the fourth byte of a 32-bit pixel is skipped, so
                    // the top byte of the result is zero as it is for table colours.
                    const uint8_t* p = src + size_t(x) * (bpp / 8);
                    dst[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                    break;
                }
            }
        }
    }
    return true;
}

}  // namespace

namespace gdi_detail {

bool ValidDC(HDC dc) {
    // This shortcut holds because FreeDC clears the cached handle. Otherwise the list is searched
    // by pointer value, without reading the DC.
    if (dc && dc == lastValidDC) return true;
    if (!dc || std::find(R().dcs.begin(), R().dcs.end(), dc) == R().dcs.end()) return false;
    lastValidDC = dc;
    return true;
}

void PutPixel(HDC dc, int x, int y, uint32_t px) {
    // The caller must have checked dc. For a detached one the bounds are empty, so the test below
    // returns before the surface is used.
    RECT b = Bounds(dc);
    int sx = x + dc->ox, sy = y + dc->oy;
    if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return;
    dc->surface->px[size_t(sy) * dc->surface->w + sx] = px;
    dc->surface->changed = true;
    MarkDrawn(dc, sx, sy, sx + 1, sy + 1);
}

void FillPixels(HDC dc, int left, int top, int right, int bottom, uint32_t px) {
    // A brush on the stack, not registered and so not counted or looked up. Its colour is turned
    // into a COLORREF because BrushPixel turns it back into a pixel.
    GdiObject solid(GdiObject::Brush);
    solid.colour = ToColorref(px);
    FillWithBrush(dc, left, top, right, bottom, &solid);
}

// From here the registry answers for the object: it lives until DeleteObject, or past that until
// the last DC lets go of it.
GdiObject* Register(GdiObject* obj) {
    MakeStockObjects();
    R().live.insert(obj);
    return obj;
}

}  // namespace gdi_detail

using gdi_detail::Register;
using gdi_detail::ValidDC;

// ---- Device contexts ----

HDC gdi::MakeWindowDC(HWND window, Surface* surface, int ox, int oy, RECT clip) {
    DCRec* dc = NewDC();
    dc->window = window;
    // The surface is borrowed, not owned; DetachWindow clears this pointer in DCs that are still
    // open when the window's image goes.
    dc->surface = surface;
    dc->ox = ox;
    dc->oy = oy;
    dc->clip = clip;
    return dc;
}

void gdi::FreeWindowDC(HDC dc) {
    // Memory DCs are left to DeleteDC, which in turn refuses window DCs.
    if (ValidDC(dc) && !dc->memory) FreeDC(dc);
}

// The box is in surface pixels, not DC coordinates, and is empty when nothing has been drawn.
RECT gdi::DrawnArea(HDC dc) { return ValidDC(dc) ? dc->drawn : RECT{}; }

// The DCs stay valid and must still be freed; with no surface their bounds are empty, so drawing
// through them does nothing. Memory DCs are passed over, as they draw on their selected bitmap.
void gdi::DetachWindow(HWND window, const Surface* image) {
    for (DCRec* dc : R().dcs)
        if (!dc->memory && (dc->window == window || (image && dc->surface == image))) dc->surface = nullptr;
}

void gdi::Fill(HDC dc, const RECT& rc, HBRUSH brush) {
    if (ValidDC(dc) && Usable(brush) && brush->kind == GdiObject::Brush)
        FillWithBrush(dc, rc.left, rc.top, rc.right, rc.bottom, brush);
}

HDC CreateCompatibleDC(HDC) {
    DCRec* dc = NewDC();
    dc->memory = true;
    dc->bitmap = R().defaultBitmap;
    // For a memory DC the surface points into the selected bitmap, so surface, origin and clip
    // have to change together with it, as SelectObject does.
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
    // Usable has to pass before obj->kind is read. A handle already given to DeleteObject is
    // refused here even while some DC still holds the object.
    if (!ValidDC(dc) || !Usable(obj)) return nullptr;
    GdiObject** slot = nullptr;
    switch (obj->kind) {
        case GdiObject::Bitmap:
            // A window DC draws on the window's image, so a bitmap cannot be selected into it.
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
        // The Hold above keeps this pointer good: deleting the bitmap while it is selected only
        // moves it to the zombies, and its image remains.
        dc->surface = &obj->image;
        dc->ox = dc->oy = 0;
        dc->clip = RECT{0, 0, obj->image.w, obj->image.h};
    }
    // If previous was deleted while selected and no other DC holds it, this destroys it. What is
    // returned is then just a handle value and must not be read.
    Release(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ obj) {
    if (!obj) return FALSE;
    // Deleting a stock object reports success and does nothing, so callers need not know which
    // brushes are shared.
    if (IsStock(obj)) return TRUE;
    Registry& r = R();
    // A second delete of the same handle finds nothing in live and returns FALSE without reading
    // the object.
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
        // Images are kept at 32 bits a pixel whatever depth they were decoded from, and that is
        // what is reported here.
        bm.bmWidthBytes = obj->image.w * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        bm.bmBits = nullptr;
        // A smaller buffer gets just the leading fields, and the return value is the number of
        // bytes copied.
        int n = std::min<int>(size, sizeof bm);
        if (n <= 0) return 0;
        std::memcpy(out, &bm, size_t(n));
        return n;
    }
    // For a palette the answer is its number of entries as a WORD, not the entries themselves.
    if (obj->kind == GdiObject::Palette && size >= int(sizeof(WORD))) {
        WORD count = WORD(obj->entries.size());
        std::memcpy(out, &count, sizeof count);
        return sizeof count;
    }
    return 0;
}

HPEN CreatePen(int style, int, COLORREF colour) {
    auto* p = new GdiObject(GdiObject::Pen);
    // The width is ignored and each style but PS_DOT is drawn solid, one pixel wide.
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
    // At most the top left 8 x 8 pixels are used, so a 16 x 4 bitmap gives an 8 x 4 pattern. They
    // are copied, so the bitmap may be deleted or redrawn afterwards without changing the brush.
    int w = std::min(src.w, 8), h = std::min(src.h, 8);
    if (w <= 0 || h <= 0) return nullptr;
    auto* b = new GdiObject(GdiObject::Brush);
    b->image = Surface(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->image.px[size_t(y) * w + x] = src.px[size_t(y) * src.w + x];
    return Register(b);
}

// ---- Bitmaps and palettes ----

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
    if (!header) return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, header, sizeof h);  // resource bytes need not be aligned
    Surface image;
    // With CBM_INIT and both pointers, size and depth come from info and those in header are not
    // used; otherwise the result is a black bitmap of the header's size.
    if ((init & CBM_INIT) && bits && info) {
        BITMAPINFOHEADER ih;
        std::memcpy(&ih, info, sizeof ih);
        // The colour table starts after the header, whose own biSize may be larger than the
        // struct; a smaller value is raised to the struct's size.
        DWORD headerSize = ih.biSize >= sizeof ih ? ih.biSize : DWORD(sizeof ih);
        const uint8_t* colours = reinterpret_cast<const uint8_t*>(info) + headerSize;
        if (!DecodeDib(ih, colours, static_cast<const uint8_t*>(bits), image)) return nullptr;
    } else {
        if (h.biWidth <= 0 || h.biHeight == 0) return nullptr;
        image = Surface(h.biWidth, std::abs(h.biHeight), 0);
    }
    auto* b = new GdiObject(GdiObject::Bitmap);
    b->image = std::move(image);
    return Register(b);
}

HPALETTE CreatePalette(const LOGPALETTE* pal) {
    if (!pal) return nullptr;
    WORD count;
    // Copied bytewise, like the entries below, because the LOGPALETTE may sit unaligned in
    // resource bytes.
    std::memcpy(&count, &pal->palNumEntries, sizeof count);
    auto* p = new GdiObject(GdiObject::Palette);
    p->entries.resize(count);
    const auto* first = reinterpret_cast<const uint8_t*>(pal->palPalEntry);
    if (count) std::memcpy(p->entries.data(), first, sizeof(PALETTEENTRY) * count);
    return Register(p);
}

HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL) {
    // Without the kind check SelectObject would put a pen or brush into its own slot and return
    // that slot's old object.
    if (!Usable(pal) || pal->kind != GdiObject::Palette) return nullptr;
    return SelectObject(dc, pal);
}

// A no-op on purpose: colours come straight from the colour tables, so there is nothing to map.
UINT RealizePalette(HDC dc) {
    if (!ValidDC(dc) || !dc->palette) return 0;
    return UINT(dc->palette->entries.size());
}

// ---- Mapping ----

int SetMapMode(HDC dc, int mode) {
    if (!ValidDC(dc) || mode != MM_TEXT) return 0;
    int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

int GetMapMode(HDC dc) { return ValidDC(dc) ? dc->mapMode : 0; }

// A no-op on purpose: in MM_TEXT, the only mode, device points are logical points.
BOOL DPtoLP(HDC dc, POINT*, int) { return ValidDC(dc) ? TRUE : FALSE; }

// ---- Drawing ----

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    if (!ValidDC(dst) || !ValidDC(src) || (rop != SRCCOPY && rop != SRCPAINT)) return FALSE;
    // A detached DC or an empty block counts as success with nothing drawn; FALSE is kept for bad
    // handles and other raster operations.
    if (!dst->surface || !src->surface || w <= 0 || h <= 0) return TRUE;
    RECT db = Bounds(dst), sb = Bounds(src);
    int dx0 = x + dst->ox, dy0 = y + dst->oy;  // surface positions of the first pixel
    int sx0 = sx + src->ox, sy0 = sy + src->oy;
    // i and j are offsets within the block that lie inside both DCs. With x = -5, w = 20, sx = 0,
    // no origins, a wide target and a source 12 wide, i0 = 5 and i1 = 12: seven columns are
    // copied.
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
    // Static so that its memory is kept from one copy to the next instead of being allocated each
    // time.
    static std::vector<uint32_t> block;
    if (&d == &s) {
        block.resize(size_t(i1 - i0) * (j1 - j0));
        for (int j = j0; j < j1; ++j)
            std::copy_n(&s.px[size_t(sy0 + j) * s.w + sx0 + i0], i1 - i0, &block[size_t(j - j0) * (i1 - i0)]);
        from = block.data();
        // The rows in block are packed at the clipped width, so the step between them is no longer
        // the source's.
        stride = size_t(i1 - i0);
    }
    for (int j = j0; j < j1; ++j) {
        uint32_t* out = &d.px[size_t(dy0 + j) * d.w + dx0 + i0];
        const uint32_t* in = from + size_t(j - j0) * stride;
        // SRCPAINT ors the pixels: black in the source leaves the target as it was, and white
        // turns it white.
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
    // The end pixel is left out, so a chain of lines does not paint its joints twice. Each call
    // has a new PenStroke, so a dotted pen starts again with a painted pixel. The position moves
    // even when the pen draws nothing.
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
    // right and bottom are exclusive. Rectangle(0,0,5,4) fills [1,4) x [1,3) here and outlines
    // columns 0 to 4 and rows 0 to 3.
    FillWithBrush(dc, left + 1, top + 1, right - 1, bottom - 1, dc->brush);
    // One stroke goes clockwise round all four sides and meets each pixel once, so a dotted
    // outline keeps its rhythm at the corners. For 5 x 4 that is 5 + 3 + 4 + 2 = 14 pixels.
    PenStroke stroke{dc, dc->pen};
    int r = right - 1, b = bottom - 1;
    for (int x = left; x <= r; ++x) stroke(x, top);
    for (int y = top + 1; y <= b; ++y) stroke(r, y);
    // A shape one row high has its bottom side on its top side; drawing it again would fill the
    // gaps of a dotted pen. The test on r does the same for a single column.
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
    // A point outside the clip, or any point of a detached DC, gives CLR_INVALID, so callers can
    // tell it from black.
    if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return CLR_INVALID;
    return ToColorref(dc->surface->px[size_t(sy) * dc->surface->w + sx]);
}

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

// Stock objects, spare DC records and objects deleted while still selected are not counted.
int LiveGdiObjects() { return int(R().live.size() + R().dcs.size()); }
