// Sound effects are WAVE images inside the program's resources; the backend plays them.
#include "sound.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "backend.h"
#include "song_file.h"
#include "file.h"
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

namespace {

constexpr size_t kSongLimit = 16 << 20;

// Reads a Standard MIDI File the way the synthesiser does when a play starts. What it refuses
// there ends the play at once, and the soundtrack would restart it as fast as it could.
struct SongReader {
    const std::string& d;
    size_t at, end;
    // Sees every channel message: status and its data bytes.
    std::function<void(uint8_t, uint8_t, uint8_t)> channel = nullptr;

    bool Byte(uint8_t& b) {
        if (at >= end) return false;
        b = uint8_t(d[at++]);
        return true;
    }
    bool Skip(uint32_t n) {
        if (n > end - at) return false;
        at += n;
        return true;
    }
    // A variable-length number: at most four bytes.
    bool Number(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            v = v << 7 | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // The events of one track up to its end-of-track event. Running status holds only after
    // a channel message of the same track.
    bool Track() {
        uint8_t running = 0;
        for (;;) {
            uint32_t delta, length;
            uint8_t status, type;
            if (!Number(delta) || !Byte(status)) return false;
            if (status < 0x80) {
                if (!running) return false;
                --at;
                status = running;
            }
            if (status < 0xf0) {
                running = status;
                int data = (status & 0xe0) == 0xc0 ? 1 : 2;  // program and channel pressure: one byte
                uint8_t bytes[2] = {0, 0};
                for (int i = 0; i < data; ++i)
                    if (!Byte(bytes[i])) return false;
                if (channel) channel(status, bytes[0], bytes[1]);
            } else if (status == 0xf0) {
                running = 0;
                if (!Number(length) || !Skip(length)) return false;
            } else if (status == 0xff) {
                running = 0;
                if (!Byte(type) || !Number(length) || !Skip(length)) return false;
                // Meta events of a fixed size must have it.
                static const uint8_t kSized[][2] = {{0x2f, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
                for (const auto& sized : kSized)
                    if (type == sized[0] && length != sized[1]) return false;
                if (type == 0x2f) return true;
            } else {
                return false;  // an escaped message or a system byte, which a file does not hold
            }
        }
    }
};

uint32_t Be(const std::string& d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | uint8_t(d[at + i]);
    return v;
}

}  // namespace

std::string SongProblem(const std::string& file) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0) return "is missing";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    std::string d;
    if (!ReadRegularFile(file, kSongLimit, d)) return size_t(st.st_size) > kSongLimit ? "is too big" : "cannot be read";
    if (d.size() < 14 || d.compare(0, 4, "MThd") != 0 || Be(d, 4, 4) != 6) return "is not a Standard MIDI File";
    uint32_t format = Be(d, 8, 2), tracks = Be(d, 10, 2), division = Be(d, 12, 2);
    if (format > 2 || tracks == 0 || division == 0) return "is not a Standard MIDI File";
    if (division & 0x8000) return "counts time in SMPTE frames, which the synthesiser does not play";
    // The declared tracks come first, one after the other; anything may follow them.
    uint32_t found = 0;
    for (size_t o = 14; o + 8 <= d.size();) {
        uint32_t length = Be(d, o + 4, 4);
        if (length > d.size() - o - 8) return "is cut short";
        bool track = d.compare(o, 4, "MTrk") == 0;
        if (found < tracks) {
            SongReader r{d, o + 8, o + 8 + length};
            if (!track || !r.Track()) return "is damaged in track " + std::to_string(found + 1);
        }
        found += track;
        o += 8 + size_t(length);
    }
    return found == tracks ? "" : "is cut short";
}

bool LooksLikeSong(const std::string& file) { return SongProblem(file).empty(); }

std::vector<SongInstrument> SongInstruments(const std::string& d) {
    std::vector<SongInstrument> found;
    auto add = [&](SongInstrument i) {
        if (std::find(found.begin(), found.end(), i) == found.end()) found.push_back(i);
    };
    bool changed[16] = {}, sounded[16] = {};
    if (d.size() < 14 || d.compare(0, 4, "MThd") != 0) return found;
    for (size_t o = 14; o + 8 <= d.size();) {
        uint32_t length = Be(d, o + 4, 4);
        if (length > d.size() - o - 8) break;
        if (d.compare(o, 4, "MTrk") == 0) {
            // Bank selects are taken per track, in the order they come: a track mostly is one part.
            int bank[16] = {};
            SongReader r{d, o + 8, o + 8 + length};
            r.channel = [&](uint8_t status, uint8_t a, uint8_t b) {
                // A data byte with its top bit set is no value: the synthesiser refuses the message.
                if (a > 0x7f || b > 0x7f) return;
                int ch = status & 0x0f;
                switch (status & 0xf0) {
                    case 0xb0:
                        if (a == 0) bank[ch] = b;
                        break;
                    case 0xc0:
                        changed[ch] = true;
                        add({ch == 9 ? 128 : bank[ch], a, ch});
                        break;
                    case 0x90:
                        if (b) sounded[ch] = true;
                        break;
                }
            };
            r.Track();
        }
        o += 8 + size_t(length);
    }
    // A channel that plays without choosing keeps what a reset gives it: the piano, or the
    // standard kit on channel 10.
    for (int ch = 0; ch < 16; ++ch)
        if (sounded[ch] && !changed[ch]) add({ch == 9 ? 128 : 0, 0, ch});
    return found;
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
