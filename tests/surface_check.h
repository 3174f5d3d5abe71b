// Whole-surface pixel comparisons for the drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bmp_reader.h"
#include "platform/gdi_internal.h"

namespace surfacecheck {

// Pixels are compared whole-surface; a few mismatches are named, the rest counted.
inline void ExpectSame(const Surface& got, const Surface& want) {
    int bad = 0;
    for (int y = 0; y < want.h; ++y)
        for (int x = 0; x < want.w; ++x) {
            uint32_t g = got.px[size_t(y) * got.w + x], w = want.px[size_t(y) * want.w + x];
            if (g != w && ++bad <= 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex << g << ", want " << w;
        }
    EXPECT_EQ(bad, 0) << "pixels differ";
}

// The picture as its file holds it, painted where the game should draw it.
inline void PaintFile(Surface& s, const std::string& name, int x0, int y0) {
    auto b = testbmp::Read("resources/bitmaps/" + name + ".bmp");
    ASSERT_TRUE(b) << name;
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= s.w || sy >= s.h) continue;
            testbmp::Colour c = b->colour(x, y);
            s.px[size_t(sy) * s.w + sx] = (uint32_t(c.r) << 16) | (c.g << 8) | c.b;
        }
}

}  // namespace surfacecheck
