// Writes Standard MIDI Files (format 1) for the game's two songs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art::midi {

class Track {
public:
    void name(const std::string& text);
    void tempo(uint32_t tick, double bpm);
    void timeSignature(uint32_t tick, int numerator, int denominator);
    void keySignature(uint32_t tick, int sharps, bool minor);
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    // A note from tick to tick + length. Throws if it would overlap a sounding note of the
    // same key on the same channel, which a player would cut short.
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);

    // The track chunk: events in time order, note-offs as note-ons of velocity 0 so that
    // running status covers long runs of notes, and the end of track at endTick.
    std::vector<uint8_t> encode(uint32_t endTick) const;

private:
    struct Event {
        uint32_t tick;
        int order;  // at one tick: meta, then set-up, then releases, then new notes
        uint32_t seq;
        std::vector<uint8_t> bytes;
    };
    void add(uint32_t tick, int order, std::vector<uint8_t> bytes);
    std::vector<Event> events_;
    struct Span {
        int channel, key;
        uint32_t from, to;
    };
    std::vector<Span> notes_;
};

// A format 1 file: the first track carries tempo and metre, the rest one part each.
std::vector<uint8_t> EncodeSmf(int ticksPerQuarter, const std::vector<Track>& tracks, uint32_t endTick);

}  // namespace art::midi
