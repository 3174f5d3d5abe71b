// What the soundtrack knows of a Standard MIDI File before it plays it.
#pragma once
#include <string>
#include <vector>

// Why the synthesiser could not play the file ("is missing", "is cut short" ...), or empty
// when it can.
std::string SongProblem(const std::string& file);
// True when the file is a Standard MIDI File the synthesiser plays.
bool LooksLikeSong(const std::string& file);
// An instrument a song selects on one of its channels (0 to 15): bank 128 holds the drum kits
// of channel 10.
struct SongInstrument {
    int bank, program, channel;
    bool operator==(const SongInstrument&) const = default;
};
// The instruments of a Standard MIDI File's bytes, each once, in the order they are chosen;
// the first for a channel is the one it starts with.
std::vector<SongInstrument> SongInstruments(const std::string& bytes);
