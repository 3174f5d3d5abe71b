/*
 * Appends a 44-byte header and then one byte per sample to a single buffer in file order, so the
 * size fields are worked out from the sample count before any sample is written.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace art::audio {

namespace {

// Shifting puts the low byte first whatever the host's byte order.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> EncodeWav8(const std::vector<double>& samples) {
    const uint32_t n = uint32_t(samples.size());
    const uint32_t pad = n & 1;
    std::vector<uint8_t> b;
    b.reserve(44 + n + pad);
    PutTag(b, "RIFF");
    // Counts what follows this field, pad included: 6699 samples give 36 + 6699 + 1 = 6736.
    Put32(b, 36 + n + pad);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);      // PCM
    Put16(b, 1);      // mono
    Put32(b, kRate);  // samples per second
    Put32(b, kRate);  // bytes per second
    Put16(b, 1);      // block align
    Put16(b, 8);      // bits per sample
    PutTag(b, "data");
    Put32(b, n);
    for (double v : samples) {
        // Clamping before the narrowing makes overshoot saturate, not wrap: 1.0 gives 255, stored
        // as 254, and -1.0 gives 1.
        long q = std::lround(128.0 + 127.0 * v);
        b.push_back(uint8_t(std::clamp(q, 1L, 254L)));
    }
    if (pad) b.push_back(128);
    return b;
}

}  // namespace art::audio
