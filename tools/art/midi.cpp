/*
 * Builds a Standard MIDI File in memory. The Track methods queue events as raw bytes with an
 * absolute tick and an order rank, so they may be called in any time order. Only encode sorts them
 * and turns ticks into delta times, and EncodeSmf puts the header before the encoded tracks.
 */
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art::midi {

namespace {

// Splits v into 7-bit groups, lowest first, then emits them in reverse with the high bit set on
// all but the last. 200 gives groups 0x48, 0x01 and so bytes 0x81 0x48; zero still gives one byte.
void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7f;
        v >>= 7;
    } while (v);
    while (n--) b.push_back(uint8_t(groups[n] | (n ? 0x80 : 0)));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

void CheckChannel(int channel) {
    if (channel < 0 || channel > 15) throw std::runtime_error("midi: bad channel");
}

}  // namespace

// The running count stored as the third field breaks ties in encode, because std::sort alone would
// not keep insertion order.
void Track::add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    events_.push_back({tick, order, uint32_t(events_.size()), std::move(bytes)});
}

void Track::name(const std::string& text) {
    std::vector<uint8_t> b = {0xff, 0x03};
    PutVarLen(b, uint32_t(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    add(0, 0, b);
}

// Stored as microseconds per quarter note in three bytes: 120 bpm gives 500000, or 07 a1 20.
// Tempos below about 3.6 bpm would not fit.
void Track::tempo(uint32_t tick, double bpm) {
    uint32_t us = uint32_t(std::lround(60e6 / bpm));
    add(tick, 0, {0xff, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

// The denominator is stored as a power of two, so 8 becomes 3.
void Track::timeSignature(uint32_t tick, int numerator, int denominator) {
    uint8_t power = 0;
    while ((1 << power) < denominator) ++power;
    add(tick, 0, {0xff, 0x58, 0x04, uint8_t(numerator), power, 24, 8});
}

void Track::keySignature(uint32_t tick, int sharps, bool minor) {
    add(tick, 0, {0xff, 0x59, 0x02, uint8_t(int8_t(sharps)), uint8_t(minor ? 1 : 0)});
}

void Track::program(uint32_t tick, int channel, int program) {
    CheckChannel(channel);
    add(tick, 1, {uint8_t(0xc0 | channel), uint8_t(program & 0x7f)});
}

void Track::control(uint32_t tick, int channel, int controller, int value) {
    CheckChannel(channel);
    add(tick, 1, {uint8_t(0xb0 | channel), uint8_t(controller & 0x7f), uint8_t(value & 0x7f)});
}

void Track::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    CheckChannel(channel);
    if (key < 0 || key > 127 || length == 0) throw std::runtime_error("midi: bad note");
    // Spans are half-open, so a note may start on the tick where the previous one on its key ends.
    for (const Span& s : notes_)
        if (s.channel == channel && s.key == key && tick < s.to && s.from < tick + length)
            throw std::runtime_error("midi: overlapping notes on key " + std::to_string(key));
    notes_.push_back({channel, key, tick, tick + length});
    const uint8_t status = uint8_t(0x90 | channel);
    // At equal ticks the end (order 2) sorts before the start (order 3), so a repeated key is
    // released before it sounds again. Velocity is at least 1 because a note-on with 0 means
    // release.
    add(tick, 3, {status, uint8_t(key), uint8_t(std::clamp(velocity, 1, 127))});
    add(tick + length, 2, {status, uint8_t(key), 0});
}

std::vector<uint8_t> Track::encode(uint32_t endTick) const {
    std::vector<Event> sorted = events_;
    std::sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    // Also keeps the unsigned endTick - now below from wrapping; an event exactly at endTick is
    // allowed.
    if (!sorted.empty() && sorted.back().tick > endTick) throw std::runtime_error("midi: event after the end");

    std::vector<uint8_t> body;
    uint32_t now = 0;
    uint8_t running = 0;
    for (const Event& e : sorted) {
        PutVarLen(body, e.tick - now);
        now = e.tick;
        const uint8_t status = e.bytes[0];
        if (status >= 0xf0) {
            running = 0;  // meta events cancel running status
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        } else {
            // Running status: a repeated status byte is left out. Ending notes with 0x90 rather
            // than 0x80 makes such repeats common.
            if (status != running) body.push_back(status);
            running = status;
            body.insert(body.end(), e.bytes.begin() + 1, e.bytes.end());
        }
    }
    PutVarLen(body, endTick - now);
    body.insert(body.end(), {0xff, 0x2f, 0x00});

    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    Put32(chunk, uint32_t(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<uint8_t> EncodeSmf(int ticksPerQuarter, const std::vector<Track>& tracks, uint32_t endTick) {
    std::vector<uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    b.push_back(uint8_t(tracks.size() >> 8));
    b.push_back(uint8_t(tracks.size()));
    b.push_back(uint8_t(ticksPerQuarter >> 8));
    b.push_back(uint8_t(ticksPerQuarter));
    for (const Track& t : tracks) {
        std::vector<uint8_t> chunk = t.encode(endTick);
        b.insert(b.end(), chunk.begin(), chunk.end());
    }
    return b;
}

}  // namespace art::midi
