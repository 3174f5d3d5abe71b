/*
 * Fits a frame into a window at a whole-number zoom: LayOutFrame picks zoom and centring offsets,
 * WindowToFrame takes points back through them, and ScaleFrame draws with such numbers, blanking
 * the borders.
 */
#include "frame_scale.h"

#include <algorithm>

FrameLayout LayOutFrame(int w, int h, int frameW, int frameH) {
    const int zoom = std::max(1, std::min(w / frameW, h / frameH));
    return {zoom, (w - frameW * zoom) / 2, (h - frameH * zoom) / 2};
}

void WindowToFrame(const FrameLayout& layout, int& x, int& y) {
    const int z = layout.zoom;
    // Rounds down, also below zero: at zoom 3, -1 gives -1, where plain division would give 0, a
    // point inside the frame.
    auto down = [z](int v) { return v >= 0 ? v / z : -((-v + z - 1) / z); };
    x = down(x - layout.x);
    y = down(y - layout.y);
}

void ScaleFrame(const Surface& frame, uint8_t* pixels, int pitch, int w, int h, int z, int ox, int oy) {
    const int x0 = std::max(0, ox), x1 = std::min(w, ox + frame.w * z);
    const int y0 = std::max(0, oy), y1 = std::min(h, oy + frame.h * z);
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch)); };
    for (int y = 0; y < h; ++y) {
        uint32_t* r = row(y);
        if (y < y0 || y >= y1 || x0 >= x1) {
            std::fill_n(r, w, 0u);
            continue;
        }
        std::fill(r, r + x0, 0u);
        std::fill(r + x1, r + w, 0u);
        // Each frame row once; the next z - 1 window rows are copies of it.
        if ((y - oy) % z != 0 && y != y0) {
            std::copy_n(row(y - 1) + x0, x1 - x0, r + x0);
            continue;
        }
        const uint32_t* src = &frame.px[size_t((y - oy) / z) * size_t(frame.w)];
        // A frame cut off at the left may start inside a column: ox -5 at zoom 3 gives column 1
        // with 1 pixel left.
        int fx = (x0 - ox) / z, left = z - (x0 - ox) % z;  // frame column and how many more of it
        for (int x = x0; x < x1; ++x) {
            r[x] = src[fx];
            if (--left == 0) ++fx, left = z;
        }
    }
}
