// Renders the game's songs for the web edition, which has no synthesiser of its own: each song
// played once from its start on the desktop's synthesiser, to the block in which the desktop
// reports its end, as 16-bit stereo WAVE files to compress.
// Usage: brackle-render-songs [--soundfont SF2] SONG.mid OUT.wav [SONG.mid OUT.wav ...]
#include <fluidsynth.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/song_file.h"
#include "platform/file.h"
#include "platform/synth/song_synth.h"

namespace {

// Far longer than a song of the game: a song whose player never finishes is an error.
constexpr long kMostFrames = long(kSongRate) * 60 * 20;

void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(char(v >> (8 * i)));
}

bool WriteWave(const std::string& path, const std::vector<int16_t>& pcm) {
    uint32_t data = uint32_t(pcm.size() * sizeof(int16_t));
    std::string b = "RIFF";
    Put(b, 36 + data, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);  // PCM
    Put(b, 2, 2);  // stereo
    Put(b, kSongRate, 4);
    Put(b, kSongRate * 4, 4);
    Put(b, 4, 2);
    Put(b, 16, 2);
    b += "data";
    Put(b, data, 4);
    for (int16_t s : pcm) Put(b, uint16_t(s), 2);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

// One song on a synthesiser of its own, as the desktop plays it on a fresh one.
bool Render(const std::string& soundfont, const std::string& song, std::vector<int16_t>& pcm) {
    std::string problem = SongProblem(song);
    if (!problem.empty()) {
        std::fprintf(stderr, "brackle-render-songs: %s %s\n", song.c_str(), problem.c_str());
        return false;
    }
    std::string bytes;
    ReadRegularFile(song, 16 << 20, bytes);
    fluid_settings_t* settings = NewSongSettings();
    fluid_synth_t* synth = settings ? NewSongSynth(settings) : nullptr;
    bool done = false;
    if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 0) == FLUID_FAILED) {
        std::fprintf(stderr, "brackle-render-songs: cannot load the soundfont %s\n", soundfont.c_str());
    } else {
        HoldSongInstruments(synth, bytes);
        fluid_player_t* player = StartSongPlay(synth, bytes);
        if (!player) std::fprintf(stderr, "brackle-render-songs: the synthesiser refuses %s\n", song.c_str());
        pcm.clear();
        while (player && !done && long(pcm.size() / 2) < kMostFrames) {
            size_t at = pcm.size();
            pcm.resize(at + 2 * size_t(kSongBlockFrames));
            done = WriteSongBlock(synth, player, pcm.data() + at, kSongBlockFrames);
        }
        if (player && !done) std::fprintf(stderr, "brackle-render-songs: %s never ends\n", song.c_str());
        if (player) delete_fluid_player(player);
    }
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    std::string soundfont = kSongSoundfont;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--soundfont") == 0) {
        soundfont = argv[2];
        first = 3;
    }
    if (argc <= first || (argc - first) % 2 != 0) {
        std::fprintf(stderr, "usage: %s [--soundfont SF2] SONG.mid OUT.wav [SONG.mid OUT.wav ...]\n", argv[0]);
        return 2;
    }
    for (int i = first; i < argc; i += 2) {
        auto start = std::chrono::steady_clock::now();
        std::vector<int16_t> pcm;
        if (!Render(soundfont, argv[i], pcm)) return 1;
        if (!WriteWave(argv[i + 1], pcm)) {
            std::perror(argv[i + 1]);
            return 1;
        }
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const size_t frames = pcm.size() / 2;  // stereo
        std::printf("%s: %.3f s of sound (%zu frames) rendered in %lld ms\n", argv[i + 1], double(frames) / kSongRate,
                    frames, (long long)took.count());
    }
    return 0;
}
