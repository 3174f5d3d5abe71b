// Faces drawn from a glyph atlas: every character of Windows-1252 in each face the program
// uses, as the desktop's SDL_ttf code renders it, with what SDL_ttf's layout needs: HarfBuzz's
// advances and kerning in 26.6 fixed point, FreeType's glyph boxes and images. Plain C++, for
// builds without SDL_ttf; tools/glyphs writes the atlas.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text_face.h"

namespace atlas {

// The characters of a face: slot 0 is U+FFFD (what broken UTF-8 becomes), 1..255 the
// Windows-1252 bytes, the last slot any other character (the font's missing glyph).
constexpr int kSlots = 257;
constexpr int kOtherSlot = 256;
uint32_t SlotCodePoint(int slot);
int SlotOf(uint32_t codePoint);

struct Glyph {
    int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;  // FreeType's box before rendering, which lays out
    int left = 0, top = 0, w = 0, h = 0;                     // the rendered image
    std::vector<uint8_t> px;                                 // w x h: 0/1, or coverage when smooth
};

struct Char {
    int glyph = 0;
    int advance = 0;           // 26.6, HarfBuzz's advance of the character alone
    bool transparent = false;  // HarfBuzz hides it: kerning reaches past it
    bool metricsOk = false;    // the character's own box, as TTF_GlyphMetrics gives it
    int minx = 0, ceilAdvance = 0;
};

struct Kern {
    int first = 0, second = 0;  // slots
    int delta = 0;              // 26.6, added to the first one's advance
};

struct Face {
    FaceRequest request;
    bool smooth = false;  // images as coverage (the help window), else one-bit
    int height = 0, ascent = 0, lineSkip = 0;
    std::vector<Glyph> glyphs;
    std::vector<Char> chars;  // kSlots of them
    std::vector<Kern> kerns;
};

std::vector<uint8_t> Write(const std::vector<Face>& faces);
// The faces of an atlas; none when it is damaged.
std::vector<Face> Read(const uint8_t* data, size_t size);

// One pixel of colour laid with alpha over dst, as the desktop's blitter does it (x86's:
// each part (c * a >> 8) + (d * (255 - a) >> 8)).
uint32_t BlendPixel(uint32_t dst, uint32_t colour, unsigned alpha);

}  // namespace atlas

std::unique_ptr<TextFace> OpenAtlasFace(const FaceRequest& request, const uint8_t* data, size_t size);

// The atlas a build compiles in: the source brackle-glyphs writes.
extern const uint8_t kGlyphAtlas[];
extern const size_t kGlyphAtlasSize;
