// The game's sound effects are 8-bit unsigned mono PCM at 11025 samples per second,
// the format every sound card of the day could play.
#pragma once
#include <cstdint>
#include <vector>

namespace art::audio {

// Encodes samples in -1..1 as a RIFF WAVE file; 128 is silence. The data chunk holds
// exactly samples.size() bytes, followed by the pad byte RIFF requires after an odd chunk.
std::vector<uint8_t> EncodeWav8(const std::vector<double>& samples);

}  // namespace art::audio
