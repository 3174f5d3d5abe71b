// The glyph atlas draws text exactly as SDL_ttf does on this machine: for every face the
// program uses, every character alone and in pairs, the game's own strings, numbers and
// hostile names measure the same (GetTextExtent's box, the rendered width) and render to the
// same pixels, one-bit or smooth, and smooth text mixes into the picture as SDL's blitter
// mixes it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/gdi_internal.h"
#include "platform/text1252.h"
#include "platform/text_face_atlas.h"
#include "platform/text_face_ttf.h"

namespace {

// Text in the two help faces is compared with smooth edges, and text in any other face one-bit.
// Compare passes the answer to Render, and the mixing test skips the faces for which this is
// false.
bool Smooth(const FaceRequest& f) { return f == HelpBodyFace() || f == HelpTitleFace(); }

std::string Name(const FaceRequest& f) {
    return f.file + " " + std::to_string(f.height) + "x" + std::to_string(f.width);
}

// Bytes outside printable ASCII come out as \xNN, so a failing string can be read in the test's
// output: the byte 0xE9 shows as \xE9. The loop variable is unsigned because a negative char would
// be widened to FFFFFFE9 by the format and no longer fit the buffer.
std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) out += char(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return "\"" + out + "\"";
}

// The string literals of a source file, escapes read, #include lines left out.
std::vector<std::string> Literals(const std::filesystem::path& path) {
    // The path is relative to the working directory. A file that does not open gives no lines, and
    // so an empty list, not an error.
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.find("#include") != std::string::npos) continue;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '"') continue;
            std::string s;
            // The inner loop stops on the closing quote and the outer loop's step then passes it;
            // otherwise that quote would open another literal. A literal also ends at the end of
            // its line.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // The backslash is dropped and the next character kept as it is, so an escaped
                // quote does not end the literal, and \n becomes the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                s += line[i];
            }
            if (!s.empty()) out.push_back(s);
        }
    }
    return out;
}

std::vector<std::string> GameStrings() {
    // The resource strings go in twice, first with their ampersands and below without. The
    // directory walk does not enter subdirectories, and it throws if a directory is missing.
    std::vector<std::string> out = Literals("resources/brackle.rc");
    for (const char* dir : {"scoring", "controls", "shell", "draw"})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".cpp")
                for (const std::string& s : Literals(entry.path())) out.push_back(s);
    // The menu as drawn: without its ampersands.
    for (const std::string& s : Literals("resources/brackle.rc")) {
        std::string plain;
        for (char c : s)
            if (c != '&') plain += c;
        out.push_back(plain);
    }
    return out;
}

std::vector<std::string> HelpText() {
    std::ifstream in("data/brackle.hlp");
    // These three are added by hand, so the list has entries even when the help file gives no
    // lines.
    std::vector<std::string> out{"Back", "The help file no-such-help.hlp could not be read.",
                                 "There is no help topic 7."};
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
        std::istringstream words(line);
        // Each word is also checked alone with one space after it, which brings the width of a
        // trailing space into the comparison.
        for (std::string w; words >> w;) out.push_back(w + " ");
    }
    return out;
}

std::vector<std::string> EveryCharacter() {
    std::vector<std::string> out;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Zero is left out, as it would end a C string.
    for (int c = 1; c < 256; ++c) out.push_back(std::string(1, char(c)));
    return out;
}

std::vector<std::string> EveryPair() {
    std::vector<std::string> out;
    // Pairs bring out kerning, which single characters cannot show. There are 255 * 255 = 65,025
    // of them for each face.
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b) out.push_back({char(a), char(b)});
    return out;
}

std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) out.push_back(std::to_string(i));
    return out;
}

// Names a player could type: the widest characters of the face 25 times over, accented
// letters, per cents, the soft hyphen between kerned letters, every byte in a run.
std::vector<std::string> HostileNames(TextFace& face) {
    std::vector<std::pair<int, int>> widths;
    // Width comes first in the pair so that sorting through the reverse iterators puts the widest
    // first, with the higher code first among equals. The 224 entries are more than enough for the
    // indexes 0 to 4 used below.
    for (int c = 0x20; c < 256; ++c) widths.push_back({face.Width(Windows1252ToUtf8(std::string(1, char(c)))), c});
    std::sort(widths.rbegin(), widths.rend());
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i) out.push_back(std::string(25, char(widths[size_t(i)].second)));
    std::string mix;
    for (int i = 0; i < 25; ++i) mix += char(widths[size_t(i % 5)].second);
    out.push_back(mix);
    for (const char* s :
         {"\xC0\xC9\xCE\xD5\xDC\xE0\xE9\xEE\xF5\xFC\xC7\xE7\xD1\xF1\xC5\xE5\xD8\xF8\xC6\xE6\xDF\x8A\x9A\x8E\x9E", "%",
          "%s%d%%", "100%", "%n%n%n%n%n%n%n%n%n%n%n%n", "A\xADV", "T\xAD\xADo", "\xAD", "W\xA0\xA0W", "AV\x81V",
          "\x95\x85\x99\x80\x89\x84", "  ", " ", "Player\tName", "LTAVAWAYLYTJ.T,"})
        out.push_back(s);
    // Starts run 1, 26, 51 and so on to 251, where the second condition cuts the last run to the
    // five bytes 251 to 255.
    for (int start = 1; start < 256; start += 25) {
        std::string run;
        for (int c = start; c < start + 25 && c < 256; ++c) run += char(c);
        out.push_back(run);
    }
    return out;
}

// Text that is not Windows-1252, only for what takes UTF-8 (the help window): broken
// sequences, surrogates, characters no face has. (A character a face has outside Windows-1252
// is not in the atlas: the help file's own text is checked above.)
std::vector<std::string> BrokenUtf8() {
    // Some of these are valid, such as the long dash with an opening quote. Others are cut short,
    // or are an overlong slash (C0 AF) or bare continuation bytes. The "e" of the German word
    // stands in its own literal because it is a hex digit and would otherwise be read as part of
    // the \x9F escape.
    return {"\xC3",
            "a\xC3",
            "\xE2\x82",
            "\xE2\x82z",
            "\xF0\x9F\x98\x80",
            "x\xED\xA0\x80y",
            "\xC0\xAF",
            "\xFF\xFE",
            "\x80\x80",
            "Stra\xC3\x9F"
            "e",
            "\xE2\x80\x94\xE2\x80\x9C",
            "\xF3\xB0\x80\x80",
            "A\xC2\xADV",
            "\xEF\xBF\xBD"};
}

// Opens each face once for the whole suite, through SDL_ttf and from the atlas, and shares the
// pairs among the tests in faces_.
class GlyphAtlasTest : public ::testing::Test {
protected:
    struct Pair {
        FaceRequest request;
        std::unique_ptr<TextFace> ttf, atlas;
    };

    static void SetUpTestSuite() {
        for (const FaceRequest& request : AllFaces()) {
            Pair p{request, TtfFace::Open(request), OpenAtlasFace(request, kGlyphAtlas, kGlyphAtlasSize)};
            ASSERT_TRUE(p.ttf) << "SDL_ttf cannot open " << Name(request);
            ASSERT_TRUE(p.atlas) << "the atlas has no " << Name(request);
            // The pair is moved because its unique_ptr members cannot be copied. The checks come
            // before this, since p holds no faces afterwards.
            faces_.push_back(std::move(p));
        }
    }
    static void TearDownTestSuite() { faces_.clear(); }

    // Compares the two faces on each string (Windows-1252 unless utf8), counting the ones that
    // differ and keeping a few to show.
    static void Compare(Pair& f, const std::vector<std::string>& strings, bool utf8, int* checked, std::string* diffs,
                        int* differing) {
        const bool smooth = Smooth(f.request);
        for (const std::string& s : strings) {
            ++*checked;
            const std::string text = utf8 ? s : Windows1252ToUtf8(s);
            std::string why;
            // MeasureRun is given the Windows-1252 bytes themselves, while Width and Render get
            // UTF-8. Strings that are already UTF-8 therefore skip the extent check.
            if (!utf8) {
                const TextRun a = MeasureRun(*f.ttf, s), b = MeasureRun(*f.atlas, s);
                if (a.width != b.width || a.leftmost != b.leftmost) why = "extent";
            }
            if (f.ttf->Width(text) != f.atlas->Width(text)) why += " width";
            const TextImage a = f.ttf->Render(text, smooth), b = f.atlas->Render(text, smooth);
            if (a.w != b.w || a.h != b.h) why += " image size";
            else if (a.px != b.px) why += " pixels";
            if (why.empty()) continue;
            // The counters belong to the caller and run on across faces, so the first eight
            // differences of a case are described and later ones are just counted.
            if (++*differing <= 8) *diffs += "\n  " + Name(f.request) + " " + Shown(s) + ":" + why;
        }
    }

    static std::vector<Pair> faces_;
};

std::vector<GlyphAtlasTest::Pair> GlyphAtlasTest::faces_;

TEST_F(GlyphAtlasTest, EveryFaceHasTheSameCellAscentAndLineSkip) {
    for (Pair& f : faces_) {
        EXPECT_EQ(f.atlas->Height(), f.ttf->Height()) << Name(f.request);
        EXPECT_EQ(f.atlas->Ascent(), f.ttf->Ascent()) << Name(f.request);
        EXPECT_EQ(f.atlas->LineSkip(), f.ttf->LineSkip()) << Name(f.request);
    }
}

TEST_F(GlyphAtlasTest, StringsMeasureAndRenderAsWithSdlTtf) {
    // The string maker receives the SDL_ttf face because the hostile names depend on which
    // characters are widest in it. Both faces of a pair then get the same list.
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(TextFace&)> strings;
        std::function<bool(const FaceRequest&)> faces;
        bool utf8 = false;
    };
    auto all = [](const FaceRequest&) { return true; };
    const std::vector<Case> cases = {
        {"every character alone", [](TextFace&) { return EveryCharacter(); }, all},
        {"every pair of characters", [](TextFace&) { return EveryPair(); }, all},
        {"the game's strings", [](TextFace&) { return GameStrings(); }, all},
        {"the help text", [](TextFace&) { return HelpText(); }, all},
        {"numbers 0 to 999", [](TextFace&) { return Numbers(); }, all},
        {"hostile names", [](TextFace& f) { return HostileNames(f); }, all},
        {"broken and foreign UTF-8", [](TextFace&) { return BrokenUtf8(); }, all, true},
    };
    for (const Case& c : cases) {
        int checked = 0, differing = 0;
        std::string diffs;
        for (Pair& f : faces_)
            if (c.faces(f.request)) Compare(f, c.strings(*f.ttf), c.utf8, &checked, &diffs, &differing);
        EXPECT_EQ(differing, 0) << c.what << ": " << differing << " of " << checked << " strings differ" << diffs;
        // A case whose list came out empty would have no differences and pass without testing
        // anything; this makes it fail.
        EXPECT_GT(checked, 0) << c.what;
    }
}

// The help window's text laid over its backgrounds in its inks, and over other text.
TEST_F(GlyphAtlasTest, SmoothTextMixesIntoThePictureAsSdlMixesIt) {
    std::vector<std::string> lines = HelpText();
    // Blend takes UTF-8, so the names are converted, while the help lines go in as they stand. The
    // names are chosen by the first face's widths and used for each smooth face.
    for (const std::string& s : HostileNames(*faces_[0].ttf)) lines.push_back(Windows1252ToUtf8(s));
    for (Pair& f : faces_) {
        if (!Smooth(f.request)) continue;
        for (uint32_t background : {0xFFFFFFu, 0xE0E0E0u, 0xC0C0C0u})
            for (uint32_t ink : {0x000000u, 0x0000A0u, 0x606060u}) {
                Surface a(300, 40, background), b(300, 40, background);
                // The length sets the place: 10 characters give x = 3 * 9 - 20 = 7 and y = 0 * 6 -
                // 8 = -8, partly above the top. x ranges from -20 to 34 and y from -8 to 16.
                for (const std::string& s : lines) {
                    // Each line over the last, moved so that some fall off the edges.
                    const int x = int(s.size() % 7) * 9 - 20, y = int(s.size() % 5) * 6 - 8;
                    f.ttf->Blend(a, x, y, s, ink);
                    f.atlas->Blend(b, x, y, s, ink);
                    // Stops at the first difference, because the surfaces are not cleared between
                    // lines and one wrong pixel could make later lines fail too.
                    ASSERT_EQ(a.px, b.px)
                        << Name(f.request) << " " << Shown(s) << " in " << std::hex << ink << " on " << background;
                }
            }
    }
}

// 4096 * 4096 pixels is exactly 256 * 256 * 256, one for each combination of the three levels, so
// a single blit covers them all.
TEST(GlyphAtlasBlend, EveryAlphaColourAndBackgroundMixesAsSdlsBlitter) {
    // A picture of every (alpha, colour, background) level: rows alpha and colour, columns background.
    const int w = 4096, h = 4096;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // the cast to whole pixels.
    auto at = [](SDL_Surface* s, int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch)[x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At x = 300, y = 2056 alpha is 128, c is 8 * 16 + 1 = 129 and d is 44. That makes the
            // source 0x80817EDB and the background 0x2C89D3.
            const uint32_t alpha = uint32_t(y / 16), c = uint32_t((y % 16) * 16 + x / 256), d = uint32_t(x % 256);
            // Each part a different level, so that mixing up the parts shows.
            at(src, x, y) = alpha << 24 | c << 16 | (255 - c) << 8 | (c ^ 0x5A);
            at(dst, x, y) = d << 16 | (d ^ 0xA5) << 8 | (255 - d);
        }
    // The blit overwrites dst, so the backgrounds must be copied first for BlendPixel to start
    // from the same values.
    std::vector<uint32_t> before(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) before[size_t(y) * w + x] = at(dst, x, y);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t s = at(src, x, y);
            const uint32_t mine = atlas::BlendPixel(before[size_t(y) * w + x], s & 0xFFFFFF, s >> 24);
            // The mask drops the top byte, which carries no colour in this format. Each mismatch
            // raises the count, but only the first five are reported one by one.
            if (mine != (at(dst, x, y) & 0xFFFFFF) && ++differing <= 5)
                ADD_FAILURE() << std::hex << "alpha " << (s >> 24) << " colour " << (s & 0xFFFFFF) << " on "
                              << before[size_t(y) * w + x] << ": SDL " << at(dst, x, y) << ", atlas " << mine;
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

TEST(GlyphAtlasFile, ADamagedAtlasGivesNoFaces) {
    const FaceRequest game = AllFaces()[0];
    // The undamaged atlas must open first, or the refusals below would prove nothing.
    ASSERT_TRUE(OpenAtlasFace(game, kGlyphAtlas, kGlyphAtlasSize));
    // The bytes stay the same and only the stated length shrinks. Even one missing byte at the end
    // must yield no faces at all, not those that came before the cut.
    for (size_t cut : {size_t(0), size_t(3), size_t(5), size_t(40), kGlyphAtlasSize / 2, kGlyphAtlasSize - 1})
        EXPECT_FALSE(atlas::Read(kGlyphAtlas, cut).size()) << "cut to " << cut << " bytes";
    // A copy, because the damage must not touch the atlas that the last check still uses.
    std::vector<uint8_t> wrong(kGlyphAtlas, kGlyphAtlas + kGlyphAtlasSize);
    wrong[0] = 'X';
    EXPECT_FALSE(OpenAtlasFace(game, wrong.data(), wrong.size()));
    EXPECT_FALSE(OpenAtlasFace({"LiberationMono-Regular.ttf", 15, 5}, kGlyphAtlas, kGlyphAtlasSize))
        << "a face the atlas does not hold";
}

}  // namespace
