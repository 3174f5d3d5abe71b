// The frame at a whole zoom into a window's own 32-bit pixels.
#pragma once
#include <cstdint>

#include "../gdi_internal.h"

// frame at zoom z with its top-left pixel at (ox, oy) of a w x h image of pixels in the
// frame's own format, rows pitch bytes apart; what the frame leaves uncovered is black, and
// what falls outside the image is cut off.
void ScaleFrame(const Surface& frame, uint8_t* pixels, int pitch, int w, int h, int z, int ox, int oy);
