// The frame drawn at a whole zoom into a window's pixels: every window pixel is the frame
// pixel it covers or black, whatever the zoom, the place and the window's size; and where in
// the window the frame goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/frame_scale.h"

namespace {

struct Case {
    const char* what;
    int w, h, z, ox, oy;
};

TEST(FrameScale, EveryWindowPixelIsTheFramePixelUnderItOrBlack) {
    Surface frame(5, 4, 0);
    for (size_t i = 0; i < frame.px.size(); ++i) frame.px[i] = 0x010203u * uint32_t(i + 1);
    const Case cases[] = {
        {"exact fit", 5, 4, 1, 0, 0},
        {"zoom 2, centred with a border", 14, 11, 2, 2, 1},
        {"zoom 3, cut off on the left and at the top", 12, 10, 3, -4, -5},
        {"zoom 2, cut off on the right and at the bottom", 9, 6, 2, 3, 2},
        {"window smaller than the frame", 3, 2, 1, -1, -1},
        {"frame wholly outside", 6, 6, 2, 20, 20},
    };
    for (const Case& c : cases) {
        const int pitchPixels = c.w + 3;  // rows with padding, which is not ours to write
        std::vector<uint32_t> window(size_t(pitchPixels) * c.h, 0xDEADBEEFu);
        ScaleFrame(frame, reinterpret_cast<uint8_t*>(window.data()), pitchPixels * 4, c.w, c.h, c.z, c.ox, c.oy);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < pitchPixels; ++x) {
                uint32_t want = 0xDEADBEEFu;
                if (x < c.w) {
                    const int dx = x - c.ox, dy = y - c.oy;
                    const bool on = dx >= 0 && dy >= 0 && dx / c.z < frame.w && dy / c.z < frame.h;
                    want = on ? frame.px[size_t(dy / c.z) * frame.w + dx / c.z] : 0u;
                }
                ASSERT_EQ(window[size_t(y) * pitchPixels + x], want) << c.what << " at " << x << "," << y;
            }
    }
}

// The game's frame, menu bar included, in windows of the sizes a window manager may leave:
// the zoom, the place, and the mouse landing on the pixels drawn there.
TEST(FrameScale, TheFrameIsLaidOutWholeByTheWindowsOwnSizeAndTheMouseFollowsIt) {
    constexpr int kW = 480, kH = 448;
    struct Layout {
        const char* what;
        int w, h;
        FrameLayout want;
    };
    const Layout cases[] = {
        {"a window at zoom 1", 480, 448, {1, 0, 0}},
        {"a window at zoom 2", 960, 896, {2, 0, 0}},
        {"1920x1080 screen", 1920, 1080, {2, 480, 92}},
        {"2560x1440 screen", 2560, 1440, {3, 560, 48}},
        {"a screen twice as wide as high", 3840, 1080, {2, 1440, 92}},
        {"a pixel short of zoom 2 both ways", 959, 895, {1, 239, 223}},
        {"a pixel short of zoom 2 in height only", 960, 895, {1, 240, 223}},
        {"tall and narrow", 481, 1000, {1, 0, 276}},
        {"smaller than the frame: cut evenly", 400, 300, {1, -40, -74}},
    };
    for (const Layout& c : cases) {
        const FrameLayout got = LayOutFrame(c.w, c.h, kW, kH);
        EXPECT_EQ(got.zoom, c.want.zoom) << c.what;
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
        if (c.w >= kW && c.h >= kH) {  // whole: nothing of it falls outside the window
            EXPECT_TRUE(got.x >= 0 && got.y >= 0 && got.x + kW * got.zoom <= c.w && got.y + kH * got.zoom <= c.h)
                << c.what;
        }
        // Each window pixel at the frame's corners and just outside them, to the frame pixel drawn there.
        const int z = got.zoom, right = got.x + kW * z, bottom = got.y + kH * z;
        const struct {
            int x, y, fx, fy;
        } points[] = {
            {got.x, got.y, 0, 0},           {got.x + z - 1, got.y + z - 1, 0, 0},
            {got.x + z, got.y, 1, 0},       {right - 1, bottom - 1, kW - 1, kH - 1},
            {got.x - 1, got.y - 1, -1, -1}, {right, bottom, kW, kH},
            {got.x - z, got.y, -1, 0},      {got.x - z - 1, got.y, -2, 0},
        };
        for (const auto& p : points) {
            int x = p.x, y = p.y;
            WindowToFrame(got, x, y);
            EXPECT_EQ(x, p.fx) << c.what << ": window " << p.x << "," << p.y;
            EXPECT_EQ(y, p.fy) << c.what << ": window " << p.x << "," << p.y;
        }
    }
}

}  // namespace
