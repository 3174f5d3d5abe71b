// Fonts and text: each logical font is matched to a Liberation face through SDL_ttf,
// scaled so its cell height and average width are the ones asked for, and drawn as
// crisp one-bit glyphs, the way the screens of the time showed text.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "font_folder.h"
#include "gdi.h"
#include "gdi_internal.h"
#include "text1252.h"

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

std::string FontFile(const GdiObject* font) {
    std::string face = Lower(font->face);
    std::string family = "Sans";
    if (face.find("times") != std::string::npos || face.find("roman") != std::string::npos ||
        face.find("serif") != std::string::npos)
        family = "Serif";
    else if (face.find("courier") != std::string::npos || face.find("mono") != std::string::npos) family = "Mono";
    return std::string(FONT_FOLDER) + "Liberation" + family + (font->weight >= 600 ? "-Bold" : "-Regular") + ".ttf";
}

double AverageWidth(TTF_Font* f) {
    int sum = 0;
    for (Uint32 c = 'a'; c <= 'z'; ++c) {
        int advance = 0;
        if (TTF_GlyphMetrics32(f, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0) sum += advance;
    }
    return sum / 26.0;
}

// Picks the point size and the two resolutions: vertical so that the cell is `height`
// pixels, horizontal so that the lower-case letters average `width` pixels.
void Scale(TTF_Font* f, int height, int width) {
    int pt = 12;
    unsigned vdpi = 72;
    if (height < 0) {
        pt = -height;
    } else {
        int cell = height > 0 ? height : 16;
        pt = 1;
        for (int p = 1; p <= 2 * cell; ++p) {
            TTF_SetFontSizeDPI(f, p, 72, 72);
            if (TTF_FontHeight(f) > cell) break;
            pt = p;
        }
        TTF_SetFontSizeDPI(f, pt, 72, 72);
        for (unsigned d = 73; TTF_FontHeight(f) < cell && d < 144; ++d) {
            TTF_SetFontSizeDPI(f, pt, 72, d);
            if (TTF_FontHeight(f) > cell) break;
            if (TTF_FontHeight(f) == cell) vdpi = d;
        }
    }
    unsigned hdpi = vdpi;
    if (width > 0) {
        unsigned lo = 9, hi = 288;  // the widest resolution whose average rounds to `width`
        while (lo < hi) {
            unsigned mid = (lo + hi + 1) / 2;
            TTF_SetFontSizeDPI(f, pt, mid, vdpi);
            if (AverageWidth(f) < width + 0.5) lo = mid;
            else hi = mid - 1;
        }
        hdpi = lo;
    }
    TTF_SetFontSizeDPI(f, pt, hdpi, vdpi);
}

TTF_Font* Open(GdiObject* font) {
    if (font->ttf) return static_cast<TTF_Font*>(font->ttf);
    static bool ready = TTF_Init() == 0;
    if (!ready) return nullptr;
    TTF_Font* f = TTF_OpenFont(FontFile(font).c_str(), 12);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 0);  // text of the time was not kerned
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    Scale(f, font->height, font->width);
    font->ttf = f;
    return f;
}

std::vector<Uint16> Decode(const char* text, int length) {
    std::vector<Uint16> out;
    for (int i = 0; i < length; ++i) {
        unsigned char c = (unsigned char)text[i];
        if (c == 0) break;
        out.push_back(Uint16(CodePoint1252(c)));
    }
    out.push_back(0);
    return out;
}

// What a run of text takes: its advances added up, which set the opaque box, and how far
// left of its start a glyph reaches (0 or less), which moves the rendered image right.
struct Run {
    int width = 0, leftmost = 0;
};
Run Measure(TTF_Font* f, const std::vector<Uint16>& chars) {
    Run run;
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
        int minx = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, chars[i], &minx, nullptr, nullptr, nullptr, &advance) != 0) continue;
        run.leftmost = std::min(run.leftmost, run.width + minx);
        run.width += advance;
    }
    return run;
}

}  // namespace

namespace gdi_detail {

GdiObject* StockFont() {
    static GdiObject* font = [] {
        auto* f = new GdiObject(GdiObject::Font);
        f->stock = true;
        f->height = 16;
        f->weight = 700;
        f->face = "System";
        return f;
    }();
    return font;
}

void CloseFont(GdiObject* font) {
    if (font->ttf) TTF_CloseFont(static_cast<TTF_Font*>(font->ttf));
    font->ttf = nullptr;
}

}  // namespace gdi_detail

HFONT CreateFont(int height, int width, int, int, int weight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE,
                 BYTE pitchAndFamily, const char* face) {
    auto* f = new GdiObject(GdiObject::Font);
    f->height = height;
    f->width = width;
    f->weight = weight > 0 ? weight : FW_NORMAL;
    f->face = face ? face : "";
    if (f->face.empty() && (pitchAndFamily & 0xF0) == FF_ROMAN) f->face = "Times New Roman";
    return gdi_detail::Register(f);
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    if (!gdi_detail::ValidDC(dc) || !text || length <= 0) return FALSE;
    GdiObject* font = dc->font ? dc->font : gdi_detail::StockFont();
    TTF_Font* f = Open(font);
    if (!f) return FALSE;
    std::vector<Uint16> chars = Decode(text, length);
    const Run run = Measure(f, chars);
    int cell = TTF_FontHeight(f);
    if (dc->bkMode == OPAQUE) gdi_detail::FillPixels(dc, x, y, x + run.width, y + cell, ToPixel(dc->bk));
    if (chars.size() <= 1) return TRUE;
    SDL_Surface* s = TTF_RenderUNICODE_Solid(f, chars.data(), SDL_Color{0, 0, 0, 255});
    if (!s) return TRUE;
    uint32_t ink = ToPixel(dc->text);
    int left = x + run.leftmost;
    SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + size_t(row) * s->pitch;
        for (int col = 0; col < s->w; ++col)
            if (line[col]) gdi_detail::PutPixel(dc, left + col, y + row, ink);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int length) {
    if (!gdi_detail::ValidDC(dc)) return 0;
    TTF_Font* f = Open(dc->font ? dc->font : gdi_detail::StockFont());
    if (!f) return 0;
    const int width = text && length > 0 ? Measure(f, Decode(text, length)).width : 0;
    return DWORD(MAKELONG(WORD(width), WORD(TTF_FontHeight(f))));
}
