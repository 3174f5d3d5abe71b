// The frame drawn at a whole zoom into a window's pixels: every window pixel is the frame
// pixel it covers or black, whatever the zoom, the place and the window's size.
#include <gtest/gtest.h>

#include <vector>

#include "../platform/sdl/frame_scale.h"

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

}  // namespace
