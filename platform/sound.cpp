// Sound effects are WAVE images inside the program's resources; the backend plays them.
#include "sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "resource_data.h"

namespace {

const ResourceRec* ResourceAt(const void* data) {
    for (int i = 0; i < kResourceCount; ++i)
        if (kResources[i].data == data) return &kResources[i];
    return nullptr;
}

// The RIFF length field governs: a resource may be a little longer than its image.
size_t WaveBytes(const uint8_t* w, size_t available) {
    if (available < 8 || std::memcmp(w, "RIFF", 4) != 0) return available;
    size_t riff = size_t(w[4]) | (size_t(w[5]) << 8) | (size_t(w[6]) << 16) | (size_t(w[7]) << 24);
    return std::min(available, riff + 8);
}

}  // namespace

// A Standard MIDI File whose chunks all lie inside it and which has the tracks its header
// promises. The synthesiser accepts worse and then ends such a song at once, which would
// loop the soundtrack as fast as it could restart it.
bool LooksLikeSong(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> d(1 << 24);
    d.resize(std::fread(d.data(), 1, d.size(), f));
    std::fclose(f);
    auto be32 = [&](size_t o) { return uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3]; };
    auto be16 = [&](size_t o) { return uint32_t(d[o]) << 8 | d[o + 1]; };
    if (d.size() < 14 || std::memcmp(d.data(), "MThd", 4) != 0 || be32(4) != 6) return false;
    uint32_t format = be16(8), tracks = be16(10), division = be16(12);
    if (format > 2 || tracks == 0 || division == 0) return false;
    uint32_t found = 0;
    for (size_t o = 14; o + 8 <= d.size();) {
        uint32_t length = be32(o + 4);
        if (length > d.size() - o - 8) return false;
        if (std::memcmp(&d[o], "MTrk", 4) == 0) {
            // A track ends with the end-of-track meta event.
            if (length < 3 || std::memcmp(&d[o + 8 + length - 3], "\xff\x2f\x00", 3) != 0) return false;
            ++found;
        }
        o += 8 + size_t(length);
    }
    return found == tracks;
}

BOOL sndPlaySound(const void* wave, UINT flags) {
    CurrentBackend().StopSound();
    if (!wave) return TRUE;
    const ResourceRec* r = ResourceAt(wave);
    const auto* bytes = static_cast<const uint8_t*>(wave);
    size_t size = r ? WaveBytes(bytes, r->size) : WaveBytes(bytes, 44);
    CurrentBackend().PlaySound(r ? r->name : "?", bytes, size, (flags & SND_ASYNC) != 0);
    return TRUE;
}
