// The program's icon files as a desktop reads them, and the mascot's animation frames as the
// title screen plays them: one still word whose eyes and light change, never its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/bmp_reader.h"

namespace {

using testbmp::U16;
using testbmp::U32;

TEST(Icon, IcoHoldsA32And48ImageWithTransparentCorners) {
    const std::vector<uint8_t> b = testbmp::Slurp("resources/icons/BrackleIcon.ico");
    ASSERT_GE(b.size(), 6u + 2 * 16);
    EXPECT_EQ(U16(b, 0), 0);
    EXPECT_EQ(U16(b, 2), 1) << "type 1 is an icon";
    ASSERT_EQ(U16(b, 4), 2);
    size_t expectedOffset = 6 + 2 * 16;
    const int sizes[] = {32, 48};
    for (int i = 0; i < 2; ++i) {
        const int n = sizes[i];
        SCOPED_TRACE(n);
        const size_t e = 6 + 16 * size_t(i);
        EXPECT_EQ(b[e], n);
        EXPECT_EQ(b[e + 1], n);
        EXPECT_EQ(U16(b, e + 4), 1);
        EXPECT_EQ(U16(b, e + 6), 32);
        const size_t maskStride = ((n + 31) / 32) * 4;
        const uint32_t bytes = U32(b, e + 8), off = U32(b, e + 12);
        EXPECT_EQ(bytes, 40 + size_t(n) * n * 4 + maskStride * n);
        EXPECT_EQ(off, expectedOffset) << "images follow the directory back to back";
        expectedOffset = off + bytes;
        ASSERT_LE(size_t(off) + bytes, b.size());

        EXPECT_EQ(U32(b, off), 40u);
        EXPECT_EQ(int32_t(U32(b, off + 4)), n);
        EXPECT_EQ(int32_t(U32(b, off + 8)), 2 * n) << "colour rows and mask rows together";
        EXPECT_EQ(U16(b, off + 14), 32);
        EXPECT_EQ(U32(b, off + 16), 0u);
        // Rows are bottom-up: (x, y) from the top lands in stored row n-1-y.
        auto alpha = [&](int x, int y) { return b[off + 40 + (size_t(n - 1 - y) * n + x) * 4 + 3]; };
        auto maskBit = [&](int x, int y) {
            return (b[off + 40 + size_t(n) * n * 4 + size_t(n - 1 - y) * maskStride + x / 8] >> (7 - x % 8)) & 1;
        };
        for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
            EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
            EXPECT_EQ(maskBit(x, y), 1) << "corner " << x << "," << y;
        }
        for (auto [x, y] : {std::pair{n / 2, n / 2}, {n / 4, n / 2}, {n / 2, 2}}) {
            EXPECT_EQ(alpha(x, y), 255) << x << "," << y;
            EXPECT_EQ(maskBit(x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(expectedOffset, b.size());
}

// The icon theme files each picture by its size, so each file must be exactly that size.
TEST(Icon, DesktopPngsAreSquareRgbaOfTheirNamedSize) {
    for (int n : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> b = testbmp::Slurp("resources/icons/BrackleIcon-" + std::to_string(n) + ".png");
        const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_GE(b.size(), 33u);
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), b.begin()));
        auto be32 = [&](size_t o) {
            return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3];
        };
        EXPECT_EQ(be32(8), 13u);
        EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
        EXPECT_EQ(be32(16), uint32_t(n));
        EXPECT_EQ(be32(20), uint32_t(n));
        EXPECT_EQ(b[24], 8) << "bits per channel";
        EXPECT_EQ(b[25], 6) << "colour type 6 is RGBA";
    }
}

// ---- The mascot ----

const char* const kFrames[13] = {"Tavlobmp1",  "Tavlobmp2",  "Tavlobmp3",  "Tavlobmp4",  "Tavlobmp5",
                                 "Tavlobmp7",  "Tavlobmp9",  "Tavlobmp10", "Tavlobmp11", "Tavlobmp12",
                                 "Tavlobmp13", "Tavlobmp14", "Tavlobmp15"};
const testbmp::Colour kPanel{192, 192, 192};

std::vector<testbmp::Bitmap> LoadFrames() {
    std::vector<testbmp::Bitmap> v;
    for (const char* name : kFrames) {
        auto bmp = testbmp::Read(std::string("resources/bitmaps/") + name + ".bmp");
        if (!bmp) ADD_FAILURE() << name << " missing or unreadable";
        else v.push_back(*bmp);
    }
    return v;
}

TEST(Mascot, FramesLieOnThePanelAndTheFirstIsBlank) {
    const auto frames = LoadFrames();
    ASSERT_EQ(frames.size(), 13u);
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto& m = frames[f];
        SCOPED_TRACE(kFrames[f]);
        ASSERT_EQ(m.width, 164);
        ASSERT_EQ(m.height, 38);
        int off = 0;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == m.width - 1 || y == m.height - 1;
                if ((edge || f == 0) && !(m.colour(x, y) == kPanel)) ++off;
            }
        EXPECT_EQ(off, 0) << (f == 0 ? "pixels off the panel grey" : "edge pixels off the panel grey");
    }
}

// Pairs of frames and where they may differ. A pair must differ somewhere, and only
// inside its box; with onInk, only where the first frame is not bare panel.
TEST(Mascot, FramesChangeOnlyWhereTheAnimationLooks) {
    struct Box {
        int x0, y0, x1, y1;  // inclusive
    };
    const Box eyes{86, 0, 132, 22};  // the eyes peek over the lowercase letters
    const Box foot{0, 20, 40, 37};   // the foot of the T
    const Box word{0, 0, 163, 37};
    struct Case {
        int a, b;
        Box box;
        bool onInk;
        int maxSpan;  // largest width or height of the differing area
    };
    const Case cases[] = {
        {4, 5, eyes, false, 40}, {5, 6, eyes, false, 40},  {4, 6, eyes, false, 40},
        {6, 12, foot, true, 10}, {6, 7, word, true, 164},  {6, 8, word, true, 164},
        {6, 9, word, true, 164}, {6, 10, word, true, 164}, {6, 11, word, true, 164},
    };
    const auto frames = LoadFrames();
    ASSERT_EQ(frames.size(), 13u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kFrames[c.a]) + " vs " + kFrames[c.b]);
        const auto &A = frames[size_t(c.a)], &B = frames[size_t(c.b)];
        int n = 0, outside = 0, offInk = 0, x0 = 999, y0 = 999, x1 = -1, y1 = -1;
        for (int y = 0; y < A.height; ++y)
            for (int x = 0; x < A.width; ++x) {
                if (A.colour(x, y) == B.colour(x, y)) continue;
                ++n;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                if (x < c.box.x0 || x > c.box.x1 || y < c.box.y0 || y > c.box.y1) ++outside;
                if (c.onInk && A.colour(x, y) == kPanel) ++offInk;
            }
        EXPECT_GT(n, 0) << "the frames are the same";
        EXPECT_EQ(outside, 0) << "differences at " << x0 << "," << y0 << " .. " << x1 << "," << y1;
        EXPECT_EQ(offInk, 0) << "light falls beside the letters";
        if (n) {
            EXPECT_LE(x1 - x0 + 1, c.maxSpan);
            EXPECT_LE(y1 - y0 + 1, c.maxSpan);
        }
    }
    // Where a fading word or eye patch clearly shows, the finished mascot (eyes shut or
    // open) has ink too: nothing moves. (Faint edges may round to the panel either way,
    // and a shaded pixel of an eye can land on the panel grey itself.)
    auto clear = [](testbmp::Colour c) {
        return std::max({std::abs(c.r - 192), std::abs(c.g - 192), std::abs(c.b - 192)}) > 12;
    };
    for (int f : {1, 2, 3}) {
        int stray = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 164; ++x)
                if (clear(frames[size_t(f)].colour(x, y)) && frames[4].colour(x, y) == kPanel &&
                    frames[6].colour(x, y) == kPanel)
                    ++stray;
        EXPECT_EQ(stray, 0) << kFrames[f];
    }
}

}  // namespace
