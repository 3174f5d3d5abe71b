// The two songs as the music player loops them: well-formed MIDI files of a sensible
// length, with their instruments chosen, and ending exactly on a bar line with every
// note released, so the restart from the top is seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The tests' own reader of Standard MIDI Files.
struct Event {
    // Ticks from the start of the track, not the delta stored in the file, so events of different
    // tracks can be compared directly.
    uint32_t tick = 0;
    uint8_t status = 0;  // 0xff for meta events
    // Data bytes of a channel message; b stays 0 for kinds that carry only one.
    uint8_t a = 0, b = 0;
    uint8_t metaType = 0;
    std::vector<uint8_t> meta;
};

struct Smf {
    int format = -1, declaredTracks = 0, division = 0;
    std::vector<std::vector<Event>> tracks;
};

// Cursor over a buffer it only refers to, so the buffer must outlive it. Reading past the end
// yields 0 and clears ok for good, which lets callers read several fields and test ok once
// afterwards.
struct Reader {
    const std::vector<uint8_t>& b;
    size_t at;
    bool ok = true;
    uint8_t byte() {
        if (at >= b.size()) {
            ok = false;
            return 0;
        }
        return b[at++];
    }
    // Big-endian, as MIDI files store numbers: bytes 01 e0 give 1 * 256 + 224 = 480.
    uint32_t be(int n) {
        uint32_t v = 0;
        while (n--) v = (v << 8) | byte();
        return v;
    }
    // Seven bits per byte, high bit set on all but the last: 83 60 gives 3 * 128 + 96 = 480. The
    // format allows four bytes at most, so a fourth that still asks for more clears ok.
    uint32_t varLen() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t c = byte();
            v = (v << 7) | (c & 0x7f);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return v;
    }
};

// Parses the events in bytes [from, to) and returns nothing unless they fill that range exactly.
std::optional<std::vector<Event>> ReadTrack(const std::vector<uint8_t>& b, size_t from, size_t to) {
    Reader r{b, from};
    std::vector<Event> events;
    uint32_t tick = 0;
    uint8_t running = 0;
    while (r.ok && r.at < to) {
        tick += r.varLen();
        Event e;
        e.tick = tick;
        uint8_t first = r.byte();
        if (first == 0xff) {
            e.status = 0xff;
            e.metaType = r.byte();
            uint32_t n = r.varLen();
            for (uint32_t i = 0; i < n; ++i) e.meta.push_back(r.byte());
            // Meta and system exclusive events cancel running status, so the next channel message
            // must bring its own status byte.
            running = 0;
        } else if (first == 0xf0 || first == 0xf7) {
            e.status = first;
            uint32_t n = r.varLen();
            // The payload is skipped unread; a length that leads beyond the track is caught by the
            // position check after the loop.
            r.at += n;
            running = 0;
        } else {
            if (first & 0x80) {
                running = first;
                e.a = r.byte();
            } else {
                if (!running) return std::nullopt;  // data byte with no status to run on
                // Under running status the byte just read is already the first data byte.
                e.a = first;
            }
            e.status = running;
            const uint8_t kind = running & 0xf0;
            // Program change (c0) and channel pressure (d0) have one data byte; reading a second
            // would swallow the next event's delta.
            if (kind != 0xc0 && kind != 0xd0) e.b = r.byte();
        }
        events.push_back(e);
    }
    // Reads are bounded by the whole file, not by this track, so an event that straddles the
    // track's end shows up only as a position past it.
    if (!r.ok || r.at != to) return std::nullopt;
    return events;
}

std::optional<Smf> ReadSmf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
    Reader r{b, 0};
    // 14 bytes are the id, the length and the six-byte header body. A file that cannot be opened
    // leaves the buffer empty and is turned away here too.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return std::nullopt;
    r.at = 4;
    if (r.be(4) != 6) return std::nullopt;
    Smf smf;
    smf.format = int(r.be(2));
    smf.declaredTracks = int(r.be(2));
    smf.division = int(r.be(2));
    while (r.at < b.size()) {
        if (r.at + 8 > b.size() || std::string(b.begin() + r.at, b.begin() + r.at + 4) != "MTrk") return std::nullopt;
        r.at += 4;
        size_t len = r.be(4);
        if (r.at + len > b.size()) return std::nullopt;
        auto track = ReadTrack(b, r.at, r.at + len);
        if (!track) return std::nullopt;
        smf.tracks.push_back(*track);
        r.at += len;
    }
    return smf;
}

bool IsMeta(const Event& e, uint8_t type) { return e.status == 0xff && e.metaType == type; }
int Channel(const Event& e) { return e.status & 0x0f; }
// A note-on with velocity 0 is a release by MIDI convention, so it counts as a note-off below.
bool IsNoteOn(const Event& e) { return (e.status & 0xf0) == 0x90 && e.b > 0; }
bool IsNoteOff(const Event& e) { return (e.status & 0xf0) == 0x80 || ((e.status & 0xf0) == 0x90 && e.b == 0); }

struct Song {
    const char* path;
};
void PrintTo(const Song& s, std::ostream* os) { *os << s.path; }

class EachSong : public testing::TestWithParam<Song> {};

// ASSERT guards what later steps rely on, such as a metre to dereference and a division to divide
// by; EXPECT lets the remaining checks still report.
TEST_P(EachSong, IsAWellFormedLoopOfFortyToAHundredAndTwentySeconds) {
    auto smf = ReadSmf(GetParam().path);
    ASSERT_TRUE(smf) << "missing or malformed " << GetParam().path;
    ASSERT_TRUE(smf->format == 0 || smf->format == 1);
    ASSERT_EQ(int(smf->tracks.size()), smf->declaredTracks);
    ASSERT_TRUE(smf->format == 1 || smf->tracks.size() == 1);
    ASSERT_GT(smf->division, 0) << "ticks per quarter note expected, not SMPTE time";

    // Merge the tracks into one time line; every track must close with its end marker.
    std::vector<Event> all;
    uint32_t end = 0;
    for (const auto& track : smf->tracks) {
        ASSERT_FALSE(track.empty());
        ASSERT_TRUE(IsMeta(track.back(), 0x2f)) << "track without end marker";
        for (size_t i = 0; i + 1 < track.size(); ++i) EXPECT_FALSE(IsMeta(track[i], 0x2f)) << "early end marker";
        end = std::max(end, track.back().tick);
        all.insert(all.end(), track.begin(), track.end());
    }
    // Stable, so events on the same tick keep their order within a track: a release written before
    // a new strike of the same key, or an instrument choice before its first note, stays first.
    std::stable_sort(all.begin(), all.end(), [](const Event& x, const Event& y) { return x.tick < y.tick; });

    // Tempo map and metre.
    std::map<uint32_t, uint32_t> tempo;  // tick -> microseconds per quarter
    std::optional<Event> metre;
    for (const Event& e : all) {
        // Three bytes, high first: 07 a1 20 is 500000 microseconds, or 120 quarters a minute. A
        // later event on the same tick replaces the earlier one.
        if (IsMeta(e, 0x51) && e.meta.size() == 3) tempo[e.tick] = (e.meta[0] << 16) | (e.meta[1] << 8) | e.meta[2];
        if (IsMeta(e, 0x58) && e.meta.size() == 4) {
            // Repeating the same signature is allowed; only different bytes fail.
            EXPECT_FALSE(metre && metre->meta != e.meta) << "the metre changes";
            if (!metre) metre = e;
        }
    }
    ASSERT_TRUE(tempo.count(0)) << "no tempo at the start";
    ASSERT_TRUE(metre && metre->tick == 0) << "no time signature at the start";
    double seconds = 0;
    // Each tempo holds until the next change or the end. At division 480, 960 ticks of 500000 add
    // 960 * 0.5 / 480 = 1 second.
    for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
        uint32_t until = std::next(it) == tempo.end() ? end : std::min(end, std::next(it)->first);
        seconds += double(until - it->first) * it->second / 1e6 / smf->division;
    }
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 120.0);

    // The end falls on a bar line, and the last bar is not silent padding.
    const uint32_t bar = metre->meta[0] * 4u * smf->division / (1u << metre->meta[1]);
    // The signature stores its denominator as a power of two: at division 480, 4/4 (4, 2) makes a
    // bar of 4 * 4 * 480 / 4 = 1920 ticks, and 6/8 (6, 3) one of 1440.
    EXPECT_EQ(end % bar, 0u) << "song ends " << end % bar << " ticks into a bar";
    uint32_t lastSounding = 0;
    for (const Event& e : all)
        if (IsNoteOff(e)) lastSounding = std::max(lastSounding, e.tick);
    // With bars of 1920 ticks and an end at 38400, some release must come after tick 36480.
    EXPECT_GT(lastSounding, end - bar) << "the final bar is empty";

    // Something plays on the very first beat, so the loop does not stall at the top.
    bool startsAtOnce = false;
    for (const Event& e : all) startsAtOnce |= IsNoteOn(e) && e.tick == 0;
    EXPECT_TRUE(startsAtOnce);

    // Every note is released, once, before the end; none is struck again while sounding.
    std::map<std::pair<int, int>, int> sounding;
    std::map<int, bool> programmed;
    int drumNotes = 0;
    for (const Event& e : all) {
        if ((e.status & 0xf0) == 0xc0) programmed[Channel(e)] = true;
        if (IsNoteOn(e)) {
            // Keyed by channel and key, so the same key may sound on two channels at once; a first
            // lookup starts at 0.
            int& n = sounding[{Channel(e), e.a}];
            EXPECT_EQ(n, 0) << "key " << int(e.a) << " struck again while sounding, channel " << Channel(e) + 1;
            ++n;
            // Channels count from 0 here, so 9 is General MIDI's percussion channel 10, where the
            // key picks the drum and no program change is required.
            if (Channel(e) == 9) {
                ++drumNotes;
                EXPECT_TRUE(e.a >= 35 && e.a <= 81) << "not a General MIDI drum: " << int(e.a);
            } else {
                EXPECT_TRUE(programmed[Channel(e)])
                    << "channel " << Channel(e) + 1 << " plays before its instrument is chosen";
            }
        } else if (IsNoteOff(e)) {
            int& n = sounding[{Channel(e), e.a}];
            EXPECT_EQ(n, 1) << "release of a key not sounding: " << int(e.a);
            // Reset rather than decremented, so one stray release does not make later notes on
            // that key fail as well.
            n = 0;
        }
    }
    for (const auto& [key, n] : sounding)
        EXPECT_EQ(n, 0) << "key " << key.second << " on channel " << key.first + 1 << " never released";
    EXPECT_GE(programmed.size(), 3u) << "melody, bass and accompaniment expected";
    EXPECT_GT(drumNotes, 0) << "no drums on channel 10";
}

INSTANTIATE_TEST_SUITE_P(Songs, EachSong, testing::Values(Song{"data/midi.mid"}, Song{"data/game.mid"}),
                         [](const testing::TestParamInfo<Song>& info) {
                             // The name becomes part of the test's name, which must be unique and
                             // free of slashes and dots, so the path itself cannot serve. Another
                             // song would need a name of its own here.
                             return std::string(info.param.path).find("game") != std::string::npos ? "Game" : "Title";
                         });

}  // namespace
