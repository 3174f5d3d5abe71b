// The frame at a whole zoom into a window's own 32-bit pixels.
#pragma once
#include <cstdint>

#include "../gdi_internal.h"

// Where the frame sits in a window: its zoom and the window pixel of its top-left corner.
struct FrameLayout {
    int zoom, x, y;
};

// A frameW x frameH frame in a w x h window: the largest whole zoom that fits (at least 1),
// centred. A window smaller than the frame cuts it evenly on both sides.
FrameLayout LayOutFrame(int w, int h, int frameW, int frameH);

// A window pixel to the frame pixel under it. Points left of or above the frame (on the
// border around it, or off the window while a button holds the mouse) stay there rather
// than round to its first row or column.
void WindowToFrame(const FrameLayout& layout, int& x, int& y);

// frame at zoom z with its top-left pixel at (ox, oy) of a w x h image of pixels in the
// frame's own format, rows pitch bytes apart; what the frame leaves uncovered is black, and
// what falls outside the image is cut off.
void ScaleFrame(const Surface& frame, uint8_t* pixels, int pitch, int w, int h, int z, int ox, int oy);
