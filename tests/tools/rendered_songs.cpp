// The songs rendered for the web edition: each lasts from its start to where the desktop
// reports its end, is the very sound the desktop's audio writes for it, and keeps its length
// and level once compressed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/synth/song_synth.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

uint32_t Be(const std::string& d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | uint8_t(d[at + i]);
    return v;
}

// When the last track of a Standard MIDI File reaches its end marker, in ms, from its tempo
// map: read here on its own, not through the synthesiser.
double SongEndMs(const std::string& d) {
    uint32_t division = Be(d, 12, 2), end = 0;
    std::map<uint32_t, uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
    for (size_t o = 14; o + 8 <= d.size(); o += 8 + Be(d, o + 4, 4)) {
        size_t at = o + 8, stop = at + Be(d, o + 4, 4);
        uint32_t tick = 0;
        uint8_t running = 0;
        auto number = [&] {
            uint32_t v = 0;
            for (uint8_t b = 0x80; b & 0x80;) v = v << 7 | ((b = uint8_t(d[at++])) & 0x7f);
            return v;
        };
        while (at < stop) {
            tick += number();
            uint8_t status = uint8_t(d[at]);
            if (status < 0x80) status = running;
            else ++at;
            if (status == 0xff) {
                uint8_t type = uint8_t(d[at++]);
                uint32_t length = number();
                if (type == 0x51) tempo[tick] = Be(d, at, 3);
                if (type == 0x2f) end = std::max(end, tick);
                at += length;
            } else if (status == 0xf0 || status == 0xf7) {
                at += number();
            } else {
                running = status;
                at += (status & 0xe0) == 0xc0 ? 1 : 2;
            }
        }
    }
    double ms = 0;
    for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
        uint32_t until = std::next(it) == tempo.end() ? end : std::min(end, std::next(it)->first);
        ms += double(until - it->first) * it->second / 1000.0 / division;
    }
    return ms;
}

struct Pcm {
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double Ms() const { return rate ? 1000.0 * double(Frames()) / rate : 0; }
};

// A 16-bit PCM WAVE file, as the tool and the MP3 decoder write them.
Pcm ReadWave(const std::string& path) {
    std::string d = ReadAll(path);
    Pcm pcm;
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(d[at + size_t(i)]);
        return v;
    };
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return pcm;
    for (size_t o = 12; o + 8 <= d.size(); o += 8 + ((le(o + 4, 4) + 1) & ~1u)) {
        uint32_t length = std::min<uint32_t>(le(o + 4, 4), uint32_t(d.size() - o - 8));
        if (d.compare(o, 4, "fmt ") == 0 && le(o + 8, 2) == 1 && le(o + 22, 2) == 16) {
            pcm.channels = int(le(o + 10, 2));
            pcm.rate = int(le(o + 12, 4));
        } else if (d.compare(o, 4, "data") == 0 && pcm.rate) {
            pcm.samples.resize(length / 2);
            std::copy_n(d.data() + o + 8, pcm.samples.size() * 2, reinterpret_cast<char*>(pcm.samples.data()));
        }
    }
    return pcm;
}

double Rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// What the desktop's audio writes to SDL's disk driver for one play of the song, from the
// opening of the device until a moment after it has reported the play's end.
std::vector<int16_t> DesktopPlay(const std::string& song, const std::string& out) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the synthesiser goes
    setenv("BRACKLE_SOUNDFONT", kSongSoundfont, 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    bool ended = false;
    {
        SdlAudio audio;
        EXPECT_TRUE(audio.OpenSong(song));
        audio.PlaySong(7);
        SDL_Event e;
        // A bound for a broken build only: the disk driver plays a song in a second or two.
        for (Uint64 until = SDL_GetTicks64() + 120000; !ended && SDL_GetTicks64() < until;)
            if (SDL_WaitEventTimeout(&e, 100) && e.type == audio.SongEndEvent()) ended = e.user.code == 7;
        EXPECT_TRUE(audio.End(std::chrono::seconds(10)));
    }
    SDL_Quit();
    EXPECT_TRUE(ended) << "the desktop never reported the end of " << song;
    std::string d = ReadAll(out);
    std::vector<int16_t> samples(d.size() / 2);
    std::copy_n(d.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

struct Song {
    const char* name;
};
void PrintTo(const Song& s, std::ostream* os) { *os << s.name; }

class RenderedSong : public testing::TestWithParam<Song> {
protected:
    std::string Midi() const { return std::string(BRACKLE_DATA) + "/" + GetParam().name + ".mid"; }
    std::string Wave() const { return std::string(BRACKLE_RENDERED) + "/" + GetParam().name + ".wav"; }
    std::string Mp3() const { return std::string(BRACKLE_WEB_ASSETS) + "/" + GetParam().name + ".mp3"; }
};

TEST_P(RenderedSong, LastsUntilTheSongsEndAndIsHeard) {
    Pcm pcm = ReadWave(Wave());
    ASSERT_EQ(pcm.rate, 44100) << Wave();
    ASSERT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.Frames() % kSongBlockFrames, 0u);
    // The synthesiser's player is done once the last track has ended, the last voice has died
    // away and two seconds more have passed; the end is seen at the end of a block.
    double end = SongEndMs(ReadAll(Midi())), grace = 2000, block = 1000.0 * kSongBlockFrames / 44100;
    EXPECT_GE(pcm.Ms(), end + grace);
    EXPECT_LE(pcm.Ms(), end + grace + 10000) << "voices sound for more than 10 s after the song's end";
    // Heard in every second up to the song's end; silent but for the dither in the grace.
    size_t second = 2 * 44100;
    for (size_t at = 0; double(at + second) / 2 / 44.1 <= end; at += second)
        EXPECT_GT(Rms(pcm.samples.data() + at, second), 300) << "silent in second " << at / second + 1;
    size_t silent = size_t((grace - block) * 44.1) * 2;
    EXPECT_TRUE(
        std::all_of(pcm.samples.end() - long(silent), pcm.samples.end(), [](int16_t s) { return std::abs(s) <= 1; }))
        << "still sounding in the last " << grace - block << " ms";
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767) << "clipped";
}

TEST_P(RenderedSong, IsWhatTheDesktopPlays) {
    Pcm pcm = ReadWave(Wave());
    ASSERT_GT(pcm.Frames(), 0u) << Wave();
    char dir[] = "/tmp/brackle-rendered.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string raw = std::string(dir) + "/speaker.raw";
    std::vector<int16_t> heard = DesktopPlay(Midi(), raw);
    unlink(raw.c_str());
    rmdir(dir);
    // Until the play starts the device writes exact silence, a block at a time; the
    // synthesiser's dither makes every block of the song differ from it.
    auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, heard.end()) << "the desktop played nothing";
    size_t start = size_t(first - heard.begin()) / (2 * kSongBlockFrames) * (2 * kSongBlockFrames);
    ASSERT_GE(heard.size(), start + pcm.samples.size()) << "the desktop's play is shorter than the rendered song";
    size_t differ = 0, firstDiffer = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        if (heard[start + i] != pcm.samples[i] && !differ++) firstDiffer = i;
    EXPECT_EQ(differ, 0u) << "first at frame " << firstDiffer / 2;
    // The desktop reported the end in the same block: nothing of the synthesiser follows it.
    size_t after = start + pcm.samples.size();
    size_t tail = std::min(heard.size(), after + 2 * kSongBlockFrames);
    EXPECT_TRUE(std::all_of(heard.begin() + long(after), heard.begin() + long(tail), [](int16_t s) { return s == 0; }))
        << "the desktop played on past the rendered end";
}

TEST_P(RenderedSong, KeepsItsLengthAndLevelAsMp3) {
    Pcm pcm = ReadWave(Wave());
    char dir[] = "/tmp/brackle-mp3.XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string decoded = std::string(dir) + "/decoded.wav";
    std::string command = "lame --quiet --decode '" + Mp3() + "' '" + decoded + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Pcm mp3 = ReadWave(decoded);
    unlink(decoded.c_str());
    rmdir(dir);
    ASSERT_EQ(mp3.channels, 2);
    // The encoder's delay and padding are in its header, which decoders take off.
    EXPECT_NEAR(mp3.Ms(), pcm.Ms(), 1.0);
    double level = Rms(pcm.samples.data(), pcm.samples.size()), kept = Rms(mp3.samples.data(), mp3.samples.size());
    EXPECT_NEAR(kept / level, 1.0, 0.1) << "rms " << level << " rendered, " << kept << " decoded";
}

INSTANTIATE_TEST_SUITE_P(Songs, RenderedSong, testing::Values(Song{"midi"}, Song{"game"}),
                         [](const testing::TestParamInfo<Song>& info) { return std::string(info.param.name); });

}  // namespace
