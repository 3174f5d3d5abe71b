// Bitmaps decoded from their colour tables, and palettes. Colours come straight from the
// tables: a palette is kept, never mapped.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi.h"
#include "gdi_internal.h"

namespace {

// Decodes bottom-up (or top-down, for a negative height) rows of 1, 4, 8, 24 or 32 bits.
bool DecodeDib(const BITMAPINFOHEADER& h, const uint8_t* colours, const uint8_t* bits, Surface& out) {
    int w = h.biWidth, height = std::abs(h.biHeight);
    // Only uncompressed images are decoded; on failure here out is left untouched.
    if (w <= 0 || height <= 0 || h.biCompression != 0) return false;
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    std::vector<uint32_t> table;
    if (bpp <= 8) {
        // A zero biClrUsed means a full table, so 8 bits give 256 colours. A larger count is cut
        // to what the pixel bits can index.
        size_t n = h.biClrUsed ? h.biClrUsed : size_t(1) << bpp;
        n = std::min<size_t>(n, size_t(1) << bpp);
        // Sized for every index the bits can form, so a pixel beyond a short colour table comes
        // out black instead of reading past the end.
        table.assign(size_t(1) << bpp, 0);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* q = colours + 4 * i;  // blue, green, red, reserved
            table[i] = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
        }
    }
    // Rows are padded to 4 bytes: 9 pixels of 8 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes. The caller must supply stride * height bytes; LoadBitmap checks this against the
    // resource size.
    size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    out = Surface(w, height, 0);
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = bits + stride * row;
        int y = h.biHeight > 0 ? height - 1 - row : row;
        uint32_t* dst = &out.px[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                case 1: dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
                case 4: dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
                case 8: dst[x] = table[src[x]]; break;
                case 24:
                case 32: {
                    // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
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

using gdi_detail::Register;
using gdi_detail::Usable;
using gdi_detail::ValidDC;

// ---- Bitmaps and palettes ----

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
    if (!header) return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, header, sizeof h);  // resource bytes need not be aligned
    Surface image;
    // With bits to decode, the size and format come from info, and header's own are not used.
    // Otherwise the bitmap starts black at header's size.
    if ((init & CBM_INIT) && bits && info) {
        BITMAPINFOHEADER ih;
        std::memcpy(&ih, info, sizeof ih);
        // The colour table starts right after the header, which may be longer than the struct read
        // here.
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
    // Copied bytewise, like the entries below, so pal need not be aligned.
    std::memcpy(&count, &pal->palNumEntries, sizeof count);
    auto* p = new GdiObject(GdiObject::Palette);
    p->entries.resize(count);
    const auto* first = reinterpret_cast<const uint8_t*>(pal->palPalEntry);
    if (count) std::memcpy(p->entries.data(), first, sizeof(PALETTEENTRY) * count);
    return Register(p);
}

HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL) {
    // Usable comes first because a stale handle must not be read for its kind.
    if (!Usable(pal) || pal->kind != GdiObject::Palette) return nullptr;
    return SelectObject(dc, pal);
}

// A no-op on purpose: colours come straight from the colour tables, so there is nothing to map.
UINT RealizePalette(HDC dc) {
    if (!ValidDC(dc) || !dc->palette) return 0;
    // The default palette has no entries, so it gives 0 too.
    return UINT(dc->palette->entries.size());
}
