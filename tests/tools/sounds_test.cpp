// The sound effects as the game plays them: 8-bit mono files of fixed lengths, clean
// at both ends, never clipped, and each recognisably the kind of sound it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests' own reader: walks the RIFF chunks rather than trusting fixed offsets.
struct Wave {
    size_t fileSize = 0;
    uint32_t riffSize = 0;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0, fmtSize = 0;
    std::vector<std::string> chunks;
    std::vector<uint8_t> data;
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t o) {
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t o) { return uint16_t(b[o] | (b[o + 1] << 8)); }

std::optional<Wave> ReadWave(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    Wave w;
    w.fileSize = b.size();
    w.riffSize = Le32(b, 4);
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        w.chunks.push_back(id);
        if (id == "fmt " && size >= 16) {
            w.fmtSize = size;
            w.format = Le16(b, at + 8);
            w.channels = Le16(b, at + 10);
            w.rate = Le32(b, at + 12);
            w.byteRate = Le32(b, at + 16);
            w.blockAlign = Le16(b, at + 20);
            w.bits = Le16(b, at + 22);
        } else if (id == "data") {
            w.data.assign(b.begin() + at + 8, b.begin() + at + 8 + size);
        }
        at += 8 + size + (size & 1);
    }
    if (at != b.size()) return std::nullopt;
    return w;
}

// What kind of sound each effect must be, checked by cheap measures below.
enum class Kind { Tone, Noise, Knock, Other };

struct Effect {
    const char* name;
    size_t samples;
    Kind kind;
};

const Effect kEffects[] = {
    {"Intro", 45374, Kind::Tone},   {"PuttSnd", 570, Kind::Knock}, {"Wall", 1112, Kind::Knock},
    {"Hole", 15650, Kind::Other},   {"Water", 12060, Kind::Other}, {"Door", 6699, Kind::Other},
    {"Sizzle", 10224, Kind::Noise}, {"tele", 22050, Kind::Tone},   {"Applause", 37668, Kind::Noise},
};

void PrintTo(const Effect& e, std::ostream* os) { *os << e.name; }

std::string PathOf(const Effect& e) { return std::string("resources/sounds/") + e.name + ".wav"; }

std::vector<double> Centred(const std::vector<uint8_t>& data) {
    std::vector<double> v;
    for (uint8_t d : data) v.push_back(d - 128.0);
    return v;
}

double Rms(const std::vector<double>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += v[i] * v[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Sign changes per sample over the audible stretches: noise crosses far more often than
// the tones and knocks of these effects.
double CrossingRate(const std::vector<double>& v) {
    size_t crossings = 0, counted = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        if (std::fabs(v[i]) < 3 && std::fabs(v[i - 1]) < 3) continue;
        ++counted;
        if ((v[i] >= 0) != (v[i - 1] >= 0)) ++crossings;
    }
    return counted ? double(crossings) / double(counted) : 0;
}

// How periodic the sound is: the best normalised self-similarity at a lag of one
// pitch period (0.7 to 12 ms), averaged over the loud frames. Near 1 for a held tone,
// lower for a warbling one, well under for noise.
double Periodicity(const std::vector<double>& v) {
    const size_t frame = 256, minLag = 8, maxLag = 128;
    double total = 0;
    int frames = 0;
    for (size_t at = 0; at + frame + maxLag <= v.size(); at += frame) {
        if (Rms(v, at, at + frame) < 8) continue;
        double best = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = at; i < at + frame; ++i) {
                xy += v[i] * v[i + lag];
                xx += v[i] * v[i];
                yy += v[i + lag] * v[i + lag];
            }
            best = std::max(best, xy / std::sqrt(xx * yy + 1e-9));
        }
        total += best;
        ++frames;
    }
    return frames ? total / frames : 0;
}

TEST(Sounds, TheSoundsFolderHoldsExactlyTheNineEffects) {
    std::set<std::string> expected, found;
    for (const Effect& e : kEffects) expected.insert(std::string(e.name) + ".wav");
    for (const auto& entry : std::filesystem::directory_iterator("resources/sounds"))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

class EachSound : public testing::TestWithParam<Effect> {};

TEST_P(EachSound, IsCleanEightBitMonoOfItsLength) {
    const Effect& e = GetParam();
    auto w = ReadWave(PathOf(e));
    ASSERT_TRUE(w) << "missing or malformed " << PathOf(e);
    EXPECT_EQ(w->chunks, (std::vector<std::string>{"fmt ", "data"}));
    EXPECT_EQ(w->fmtSize, 16u);
    EXPECT_EQ(w->format, 1);
    EXPECT_EQ(w->channels, 1);
    EXPECT_EQ(w->rate, 11025u);
    EXPECT_EQ(w->byteRate, 11025u);
    EXPECT_EQ(w->blockAlign, 1);
    EXPECT_EQ(w->bits, 8);
    ASSERT_EQ(w->data.size(), e.samples);
    // An odd data chunk is followed by RIFF's pad byte, which the RIFF size counts.
    EXPECT_EQ(w->fileSize, 44 + e.samples + (e.samples & 1));
    EXPECT_EQ(w->riffSize, w->fileSize - 8);

    const std::vector<double> v = Centred(w->data);
    double peak = 0;
    for (double s : v) peak = std::max(peak, std::fabs(s));
    const auto [lo, hi] = std::minmax_element(w->data.begin(), w->data.end());
    EXPECT_GE(*lo, 2) << "clipped low";
    EXPECT_LE(*hi, 253) << "clipped high";
    // About -3 dB: loud enough to hear over the music, with headroom for the mixer.
    EXPECT_GE(peak, 64);
    EXPECT_LE(peak, 116);
    EXPECT_GE(Rms(v, 0, v.size()), 5) << "next to silent";
    // Both ends at silence, or the sound clicks as it starts and stops.
    for (size_t i = 0; i < 2; ++i) EXPECT_LE(std::fabs(v[i]), 2) << "sample " << i;
    for (size_t i = v.size() - 4; i < v.size(); ++i) EXPECT_LE(std::fabs(v[i]), 2) << "sample " << i;
}

TEST_P(EachSound, SoundsLikeWhatItStandsFor) {
    const Effect& e = GetParam();
    auto w = ReadWave(PathOf(e));
    ASSERT_TRUE(w);
    const std::vector<double> v = Centred(w->data);
    const size_t n = v.size();
    switch (e.kind) {
        case Kind::Knock:  // a sharp attack that has died away well before the end
            EXPECT_LT(Rms(v, n / 2, n), 0.2 * Rms(v, 0, n / 4));
            break;
        case Kind::Noise:
            EXPECT_GT(CrossingRate(v), 0.3);
            EXPECT_LT(Periodicity(v), 0.5);
            break;
        case Kind::Tone:
            EXPECT_GT(Periodicity(v), 0.7);
            EXPECT_LT(CrossingRate(v), 0.2);
            break;
        case Kind::Other: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, EachSound, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<Effect>& info) { return std::string(info.param.name); });

}  // namespace
