/*
 * Opens a font, searches for the point size and resolutions that fit the requested cell, then
 * measures and draws UTF-8 text at that size. Open runs Scale before handing the face out, because
 * the measuring and drawing methods use whatever size the font was last set to.
 */
#include "text_face_ttf.h"

#include <string>

#include "font_folder.h"
#include "gdi_internal.h"

namespace {

double AverageWidth(TTF_Font* f) {
    int sum = 0;
    for (Uint32 c = 'a'; c <= 'z'; ++c) {
        int advance = 0;
        // A letter the font cannot measure adds nothing, but the sum is still divided by 26.
        if (TTF_GlyphMetrics32(f, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0) sum += advance;
    }
    return sum / 26.0;
}

}  // namespace

std::unique_ptr<TtfFace> TtfFace::Open(const FaceRequest& request) {
    static bool ready = TTF_Init() == 0;
    if (!ready) return nullptr;
    TTF_Font* f = TTF_OpenFont((FONT_FOLDER + request.file).c_str(), 12);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 0);  // text of the time was not kerned
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    // From here the face owns the font and its destructor closes it.
    std::unique_ptr<TtfFace> face(new TtfFace(f));
    face->Scale(request.height, request.width);
    return face;
}

TtfFace::~TtfFace() { TTF_CloseFont(font_); }

// Picks the point size and the two resolutions: vertical so that the cell is `height`
// pixels, horizontal so that the lower-case letters average `width` pixels.
void TtfFace::Scale(int height, int width) {
    TTF_Font* f = font_;
    int pt = 12;
    unsigned vdpi = 72;
    if (height < 0) {
        // A negative height is the point size itself: -12 gives 12 points at 72 dpi, with no
        // search for a cell.
        pt = -height;
    } else {
        int cell = height > 0 ? height : 16;
        pt = 1;
        // Keeps the last whole size whose height still fits the cell.
        for (int p = 1; p <= 2 * cell; ++p) {
            TTF_SetFontSizeDPI(f, p, 72, 72);
            if (TTF_FontHeight(f) > cell) break;
            pt = p;
        }
        TTF_SetFontSizeDPI(f, pt, 72, 72);
        // Whole points can stop short of the cell, so the vertical resolution is raised to close
        // the gap. If a step jumps from 15 rows to 17 for a cell of 16, vdpi stays 72.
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
            // Rounded up so that lo = mid makes progress: with lo 9 and hi 10, rounding down would
            // try 9 forever.
            unsigned mid = (lo + hi + 1) / 2;
            TTF_SetFontSizeDPI(f, pt, mid, vdpi);
            if (AverageWidth(f) < width + 0.5) lo = mid;
            else hi = mid - 1;
        }
        hdpi = lo;
    }
    // The searches leave the font at the last size they tried, so the chosen one is set again.
    TTF_SetFontSizeDPI(f, pt, hdpi, vdpi);
    points_ = pt;
    hdpi_ = hdpi;
    vdpi_ = vdpi;
}

bool TtfFace::Glyph(uint32_t codePoint, int* minx, int* advance) {
    return TTF_GlyphMetrics32(font_, codePoint, minx, nullptr, nullptr, nullptr, advance) == 0;
}

int TtfFace::Width(const std::string& utf8) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, utf8.c_str(), &w, &h);
    return w;
}

TextImage TtfFace::Render(const std::string& utf8, bool smooth) {
    TextImage image;
    SDL_Surface* s = smooth ? TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{0, 0, 0, 255})
                            : TTF_RenderUTF8_Solid(font_, utf8.c_str(), SDL_Color{0, 0, 0, 255});
    if (!s) return image;
    image.w = s->w;
    image.h = s->h;
    image.px.resize(size_t(s->w) * s->h);
    SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
        // Rows are stepped by pitch, which can exceed the width. Smooth pixels are 32-bit with
        // coverage in the top byte; solid ones are palette indices, 0 being background.
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + size_t(row) * s->pitch;
        for (int col = 0; col < s->w; ++col)
            image.px[size_t(row) * s->w + col] =
                smooth ? Uint8(reinterpret_cast<const Uint32*>(line)[col] >> 24) : Uint8(line[col] ? 1 : 0);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return image;
}

// SDL's own blitter mixes the rendered line into the surface, as it did into the window.
void TtfFace::Blend(Surface& s, int x, int y, const std::string& utf8, uint32_t colour) {
    if (utf8.empty() || s.w <= 0 || s.h <= 0) return;
    SDL_Color c{Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 255};
    SDL_Surface* t = TTF_RenderUTF8_Blended(font_, utf8.c_str(), c);
    if (!t) return;
    // This surface wraps the pixels of s without copying them, so freeing it leaves them in place.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(s.px.data(), s.w, s.h, 32, s.w * 4, SDL_PIXELFORMAT_RGB888);
    if (target) {
        SDL_Rect at{x, y, t->w, t->h};
        // The blit writes the clipped rectangle back into at, which keeps the loops below inside
        // the surface: x = -3 with a 10 pixel wide text becomes x 0, width 7.
        SDL_BlitSurface(t, nullptr, target, &at);
        // The blitter writes its alpha into the unused top byte.
        for (int j = at.y; j < at.y + at.h; ++j)
            for (int i = at.x; i < at.x + at.w; ++i) s.px[size_t(j) * s.w + i] &= 0xFFFFFF;
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(t);
}

std::unique_ptr<TextFace> OpenTextFace(const FaceRequest& request) { return TtfFace::Open(request); }
