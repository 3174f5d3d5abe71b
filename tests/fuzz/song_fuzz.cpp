// The check a song passes before it is handed to the synthesiser, on any bytes as a song
// file, and the reading of its instruments: neither falls over, the check gives a reason or
// nothing, and what it lets through selects only instruments the synthesiser has numbers for.
#include <cstdint>
#include <string>

#include "platform/song_file.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/game.mid";
    fuzz::WriteWhole(path, data, size);
    const std::string problem = SongProblem(path);
    if (LooksLikeSong(path) != problem.empty()) fuzz::Fail("LooksLikeSong disagrees with SongProblem");

    // The instruments are read from the bytes of every song the check passes; they must not
    // trip on any other either.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<SongInstrument> instruments = SongInstruments(bytes);
    if (!problem.empty()) return 0;
    for (size_t i = 0; i < instruments.size(); ++i) {
        const SongInstrument& in = instruments[i];
        if (in.channel < 0 || in.channel > 15) fuzz::Fail("an instrument on a channel outside 0..15");
        if (in.program < 0 || in.program > 127) fuzz::Fail("an instrument with a program outside 0..127");
        if (in.bank < 0 || in.bank > 128 || (in.bank == 128) != (in.channel == 9))
            fuzz::Fail("an instrument with a bank outside 0..127, or a drum kit off channel 10");
        for (size_t j = 0; j < i; ++j)
            if (instruments[j] == in) fuzz::Fail("an instrument is listed twice");
    }
    return 0;
}
