// brackle-glyphs: writes the glyph atlas that builds without SDL_ttf draw their text from.
// Each face of AllFaces() is opened by the desktop's own text code (TtfFace), which picks its
// size; FreeType and HarfBuzz, set up as SDL_ttf sets them up, then give what SDL_ttf keeps
// to itself: each character's glyph, advance and kerning in 26.6, and the glyph's box and
// rendered image. The atlas goes into a C++ source the program compiles in, and optionally
// into a file of its own bytes (to measure it).
// Usage: brackle-glyphs OUT.cpp [OUT.bin]
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/font_folder.h"
#include "platform/text1252.h"
#include "platform/text_face_atlas.h"
#include "platform/text_face_ttf.h"

namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "brackle-glyphs: %s\n", why.c_str());
    std::exit(1);
}

struct Shaped {
    hb_codepoint_t glyph;
    int advance, xOffset, yOffset, yAdvance;
};

class Shaper {
public:
    Shaper(FT_Library library, const std::string& path, const TtfFace& ttf) {
        if (FT_New_Face(library, path.c_str(), 0, &face_)) Fail("cannot open " + path);
        // The character map SDL_ttf picks: UCS-4, else the first Unicode or symbol one.
        FT_CharMap found = nullptr;
        for (int i = 0; i < face_->num_charmaps && !found; ++i)
            if (face_->charmaps[i]->platform_id == 3 && face_->charmaps[i]->encoding_id == 10)
                found = face_->charmaps[i];
        for (int i = 0; i < face_->num_charmaps && !found; ++i) {
            FT_CharMap m = face_->charmaps[i];
            if ((m->platform_id == 3 && m->encoding_id <= 1) || (m->platform_id == 2 && m->encoding_id == 1) ||
                m->platform_id == 0)
                found = m;
        }
        if (found) FT_Set_Charmap(face_, found);
        if (FT_Set_Char_Size(face_, 0, FT_F26Dot6(ttf.Points()) * 64, ttf.HorizontalDpi(), ttf.VerticalDpi()))
            Fail("cannot size " + path);
        font_ = hb_ft_font_create(face_, nullptr);
        hb_ft_font_set_load_flags(font_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        hb_ft_font_changed(font_);
    }
    ~Shaper() {
        hb_font_destroy(font_);
        FT_Done_Face(face_);
    }
    FT_Face Face() { return face_; }

    // The line as SDL_ttf shapes it: left to right, script unknown, no features asked for.
    std::vector<Shaped> Shape(const std::string& utf8) {
        hb_buffer_t* b = hb_buffer_create();
        hb_buffer_set_direction(b, HB_DIRECTION_LTR);
        hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
        hb_buffer_add_utf8(b, utf8.c_str(), -1, 0, -1);
        hb_shape(font_, b, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &n);
        std::vector<Shaped> out;
        for (unsigned i = 0; i < n; ++i)
            out.push_back({info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset, pos[i].y_advance});
        hb_buffer_destroy(b);
        return out;
    }

private:
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

// A glyph as SDL_ttf's Load_Glyph takes it: the box FreeType presets on loading, and the
// image it renders, one-bit or grey.
atlas::Glyph LoadGlyph(FT_Face face, hb_codepoint_t index, bool smooth) {
    atlas::Glyph g;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL)) Fail("cannot load a glyph");
    FT_GlyphSlot slot = face->glyph;
    g.boxLeft = slot->bitmap_left;
    g.boxTop = slot->bitmap_top;
    g.boxRows = int(slot->bitmap.rows);
    g.boxWidth = int(slot->bitmap.width);
    if (g.boxLeft == 0 && g.boxTop == 0 && g.boxRows == 0 && g.boxWidth == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = int((m.horiBearingX & -64) / 64), maxx = int(((m.horiBearingX + m.width + 63) & -64) / 64);
        const int maxy = int((m.horiBearingY & -64) / 64), miny = maxy - int(((m.height + 63) & -64) / 64);
        g.boxLeft = minx;
        g.boxTop = maxy;
        g.boxRows = maxy - miny;
        g.boxWidth = maxx - minx;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | (smooth ? FT_LOAD_COLOR : 0)) ||
        FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO))
        Fail("cannot render a glyph");
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != (smooth ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO)) Fail("a glyph rendered in another mode");
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.w = int(b.width);
    g.h = g.w ? int(b.rows) : 0;
    for (int row = 0; row < g.h; ++row) {
        const unsigned char* line = b.buffer + ptrdiff_t(row) * b.pitch;
        for (int col = 0; col < g.w; ++col)
            g.px.push_back(smooth ? line[col] : uint8_t((line[col / 8] >> (7 - col % 8)) & 1));
    }
    return g;
}

atlas::Face MakeFace(FT_Library library, const FaceRequest& request, bool smooth) {
    std::unique_ptr<TtfFace> ttf = TtfFace::Open(request);
    if (!ttf) Fail("SDL_ttf cannot open " + request.file);
    Shaper shaper(library, FONT_FOLDER + request.file, *ttf);
    atlas::Face f;
    f.request = request;
    f.smooth = smooth;
    f.height = ttf->Height();
    f.ascent = ttf->Ascent();
    f.lineSkip = ttf->LineSkip();
    f.chars.resize(atlas::kSlots);
    std::map<hb_codepoint_t, int> glyphs;  // FreeType's index to the atlas's
    std::vector<std::string> text(atlas::kSlots);
    for (int s = 0; s < atlas::kSlots; ++s) {
        const uint32_t cp = atlas::SlotCodePoint(s);
        text[size_t(s)] = Utf8Of(cp);
        const std::vector<Shaped> one = shaper.Shape(text[size_t(s)]);
        if (one.size() != 1 || one[0].xOffset || one[0].yOffset || one[0].yAdvance)
            Fail(request.file + ": U+" + std::to_string(cp) + " does not shape to one glyph on the line");
        auto [at, added] = glyphs.emplace(one[0].glyph, int(f.glyphs.size()));
        if (added) f.glyphs.push_back(LoadGlyph(shaper.Face(), one[0].glyph, smooth));
        atlas::Char& c = f.chars[size_t(s)];
        c.glyph = at->second;
        c.advance = one[0].advance;
        c.metricsOk = ttf->Glyph(cp, &c.minx, &c.ceilAdvance);
    }
    // Kerning: what a pair adds to the first one's advance. Nothing else may change.
    std::map<std::pair<int, int>, int> kern;
    for (int a = 0; a < atlas::kSlots; ++a)
        for (int b = 0; b < atlas::kSlots; ++b) {
            const std::vector<Shaped> two = shaper.Shape(text[size_t(a)] + text[size_t(b)]);
            const atlas::Char &ca = f.chars[size_t(a)], &cb = f.chars[size_t(b)];
            if (two.size() != 2 || glyphs[two[0].glyph] != ca.glyph || glyphs[two[1].glyph] != cb.glyph ||
                two[0].xOffset || two[1].xOffset || two[0].yOffset || two[1].yOffset || two[0].yAdvance ||
                two[1].yAdvance || two[1].advance != cb.advance)
                Fail(request.file + ": a pair of characters shapes to more than kerning");
            if (two[0].advance != ca.advance) {
                kern[{a, b}] = two[0].advance - ca.advance;
                f.kerns.push_back({a, b, two[0].advance - ca.advance});
            }
        }
    // A character HarfBuzz hides (the soft hyphen) lets the kerning of its neighbours through.
    auto kerning = [&](int a, int b) {
        auto k = kern.find({a, b});
        return k == kern.end() ? 0 : k->second;
    };
    for (int s = 0; s < atlas::kSlots; ++s) {
        bool held = true, through = true;  // the two ways a character between a kerned pair can act
        const int own = f.chars[size_t(s)].advance;
        for (const auto& [pair, delta] : kern) {
            const auto [a, b] = pair;
            const std::vector<Shaped> three = shaper.Shape(text[size_t(a)] + text[size_t(s)] + text[size_t(b)]);
            if (three.size() != 3 || three[2].advance != f.chars[size_t(b)].advance)
                Fail(request.file + ": three characters shape to more than kerning");
            const int first = three[0].advance - f.chars[size_t(a)].advance;
            held = held && first == kerning(a, s) && three[1].advance == own + kerning(s, b);
            through = through && first == delta && three[1].advance == own;
        }
        if (!held && !through) Fail(request.file + ": kerning around U+" + std::to_string(atlas::SlotCodePoint(s)));
        f.chars[size_t(s)].transparent = !held;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: brackle-glyphs OUT.cpp [OUT.bin]\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library)) Fail("cannot start FreeType");
    std::vector<atlas::Face> faces;
    for (const FaceRequest& request : AllFaces())
        faces.push_back(MakeFace(library, request, request == HelpBodyFace() || request == HelpTitleFace()));
    const std::vector<uint8_t> bytes = atlas::Write(faces);
    if (bytes.empty()) Fail("a glyph does not fit the atlas's fields");

    std::ofstream src(argv[1], std::ios::binary);
    src << "// Written by brackle-glyphs from the Liberation fonts through SDL_ttf; not to be edited.\n"
           "#include \"platform/text_face_atlas.h\"\n\n"
           "extern const uint8_t kGlyphAtlas[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) src << (i == 0 ? "\n" : i % 24 ? "," : ",\n") << int(bytes[i]);
    src << "};\nextern const size_t kGlyphAtlasSize = sizeof(kGlyphAtlas);\n";
    if (!src.flush()) Fail(std::string("cannot write ") + argv[1]);
    if (argc == 3) {
        std::ofstream bin(argv[2], std::ios::binary);
        bin.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!bin.flush()) Fail(std::string("cannot write ") + argv[2]);
    }
    FT_Done_FreeType(library);
    return 0;
}
