// The soundtrack's command strings: the device under its alias, and which notification
// reaches the window when a play ends, is replaced or is closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/wm_input.h"
#include "platform/song_file.h"
#include "tests/headless_fixture.h"
#include "tests/in_child.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

constexpr UINT kFlush = 0x7FF0;  // posted last: everything posted before it has arrived
std::vector<WPARAM> gNotes;
bool gFlushed = false;

LRESULT NoteProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY) gNotes.push_back(wParam);
    if (message == kFlush) gFlushed = true;
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class Songs : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void PlaySong(uint32_t play) override { plays.push_back(play); }
    void CloseSong() override { ++closes; }
    void TraceMci(const std::string&, uint32_t) override {}
    std::vector<uint32_t> plays;
    int closes = 0;
};

class MciTest : public HeadlessTest<Songs> {
protected:
    void SetUp() override {
        WNDCLASS wc;
        wc.lpfnWndProc = NoteProc;
        wc.lpszClassName = "MciTestWindow";
        RegisterClass(&wc);
        hWnd = CreateWindow("MciTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        gNotes.clear();
    }
    void TearDown() override {
        mci("close midi wait");  // the device outlives a test otherwise
    }
    DWORD mci(const char* command) { return mciSendString(command, nullptr, 80, hWnd); }
    std::vector<WPARAM> Received() {
        gFlushed = false;
        PostMessage(hWnd, kFlush, 0, 0);
        MSG msg;
        while (!gFlushed && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        std::vector<WPARAM> notes = gNotes;
        gNotes.clear();
        return notes;
    }

    HWND hWnd = nullptr;
};

using Notes = std::vector<WPARAM>;

TEST_F(MciTest, TheTitleSongLoopsWhileItsAliasStaysOpen) {
    EXPECT_EQ(mci("open data/midi.mid alias midi"), 0u);
    EXPECT_EQ(mci("play midi from 1 notify"), 0u);
    wm::InputSongEnded(backend.plays.back());
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_SUCCESSFUL});
    // What the window does on that notice: the open fails and changes nothing, the play
    // starts the song again.
    EXPECT_NE(mci("open data/midi.mid alias midi"), 0u);
    EXPECT_NE(mci("open data/game.mid alias midi"), 0u);
    EXPECT_EQ(mci("play midi from 1 notify"), 0u);
    EXPECT_EQ(backend.plays.size(), 2u);
    EXPECT_EQ(backend.closes, 0);
    wm::InputSongEnded(backend.plays.back());
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_SUCCESSFUL});
    // An end reported twice, or for a play long gone, is not a second end.
    wm::InputSongEnded(backend.plays.back());
    wm::InputSongEnded(backend.plays.front());
    EXPECT_EQ(Received(), Notes{});
}

TEST_F(MciTest, AReplacedOrClosedPlayIsNotToldItEnded) {
    ASSERT_EQ(mci("open data/game.mid alias midi"), 0u);
    ASSERT_EQ(mci("play midi from 1 notify"), 0u);
    ASSERT_EQ(mci("play midi from 1 notify"), 0u);
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_SUPERSEDED});
    wm::InputSongEnded(backend.plays.front());
    EXPECT_EQ(Received(), Notes{});
    uint32_t last = backend.plays.back();
    EXPECT_EQ(mci("close midi wait"), 0u);
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_ABORTED});
    wm::InputSongEnded(last);
    EXPECT_EQ(Received(), Notes{});
    // Closed, the alias is free again and nothing answers to it.
    EXPECT_NE(mci("play midi from 1 notify"), 0u);
    EXPECT_NE(mci("close midi wait"), 0u);
    EXPECT_EQ(mci("open data/midi.mid alias midi"), 0u);
}

TEST_F(MciTest, APlayWithoutNotifyEndsQuietly) {
    ASSERT_EQ(mci("open data/midi.mid alias midi"), 0u);
    ASSERT_EQ(mci("play midi from 1"), 0u);
    wm::InputSongEnded(backend.plays.back());
    EXPECT_FALSE(wm::SongPlaying());
    EXPECT_EQ(Received(), Notes{});
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += char(b);
    return out;
}
std::string Be(uint32_t v, int n) {
    std::string out;
    while (n--) out += char(v >> (8 * n));
    return out;
}
// A Standard MIDI File around the given tracks.
std::string Smf(int format, int division, const std::vector<std::string>& tracks) {
    std::string out = "MThd" + Be(6, 4) + Be(format, 2) + Be(uint32_t(tracks.size()), 2) + Be(division, 2);
    for (const std::string& t : tracks) out += "MTrk" + Be(uint32_t(t.size()), 4) + t;
    return out;
}
// Middle C for a beat, then the end of the track.
const std::string kNote = Bytes({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});

TEST_F(MciTest, ASongThatCannotBeOpenedLeavesNothingToPlay) {
    std::ifstream in("data/game.mid", std::ios::binary);
    std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(song.size(), 100u);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", std::string(song.begin(), song.end() - 40)},
        {"not a song", "RIFF....WAVEfmt "},
        {"a header without its tracks", std::string(song.begin(), song.begin() + 14)},
        {"empty", ""},
        // What the synthesiser refuses when it starts to play, which would end every play at once.
        {"SMPTE time code", std::string(song).replace(12, 2, "\xE7\x28")},
        {"an F7 event", Smf(0, 480, {Bytes({0x00, 0xF7, 0x01, 0x7F}) + kNote})},
        {"a system real-time byte", Smf(0, 480, {Bytes({0x00, 0xF8}) + kNote})},
        {"running status before any status", Smf(0, 480, {Bytes({0x00, 60, 100}) + kNote})},
        {"running status after a meta event",
         Smf(0, 480, {Bytes({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x01, 'a', 0x00, 62, 100}) + kNote})},
        {"running status carried into the next track", Smf(1, 480, {kNote, Bytes({0x00, 62, 100}) + kNote})},
        {"a tempo of two bytes", Smf(0, 480, {Bytes({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}) + kNote})},
        {"a time signature of three bytes", Smf(0, 480, {Bytes({0x00, 0xFF, 0x58, 0x03, 4, 2, 24}) + kNote})},
        {"an end of track with a byte", Smf(0, 480, {Bytes({0x00, 0xFF, 0x2F, 0x01, 0x00}) + kNote})},
        {"a delta time of five bytes", Smf(0, 480, {Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}) + kNote})},
        {"a text running past its track", Smf(1, 480, {Bytes({0x00, 0xFF, 0x01, 0x20}) + kNote, kNote})},
        {"a note cut off by its track's end", Smf(1, 480, {Bytes({0x00, 0x90, 60}), kNote})},
        {"another chunk before the tracks", std::string(Smf(0, 480, {kNote}))
                                                .insert(14, std::string("Junk\0\0\0\x04"
                                                                        "abcd",
                                                                        12))},
    };
    const char* path = "mci_test_broken.mid";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_FALSE(LooksLikeSong(path));
        EXPECT_NE(mci("open mci_test_broken.mid alias midi"), 0u);
        EXPECT_NE(mci("play midi from 1 notify"), 0u);
    }
    // What it does play: the check refuses no more than that.
    const struct {
        const char* what;
        std::string bytes;
    } playable[] = {
        {"a note", Smf(0, 480, {kNote})},
        {"running status after a note", Smf(0, 96, {Bytes({0x00, 0x90, 60, 100, 0x10, 64, 100}) + kNote})},
        {"a system-exclusive message", Smf(0, 480, {Bytes({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7}) + kNote})},
        {"format 2", Smf(2, 480, {kNote, kNote})},
        {"another chunk after the tracks", Smf(0, 480, {kNote}) + std::string("Junk\0\0\0\x04"
                                                                              "abcd",
                                                                              12)},
    };
    for (const auto& p : playable) {
        SCOPED_TRACE(p.what);
        std::ofstream(path, std::ios::binary) << p.bytes;
        EXPECT_TRUE(LooksLikeSong(path));
    }
    std::remove(path);
    EXPECT_NE(mci("open no-such-song.mid alias midi"), 0u);
    EXPECT_TRUE(backend.plays.empty());
    EXPECT_EQ(Received(), Notes{});
    EXPECT_TRUE(LooksLikeSong("data/midi.mid") && LooksLikeSong("data/game.mid"));
}

// The instruments the synthesiser reads before a song plays: what the song selects, in the bank
// it selected first, the drum kits of channel 10, and the default of a channel that never chooses.
TEST(SongInstruments, AreTheOnesTheSongSelects) {
    using I = SongInstrument;
    const struct {
        const char* what;
        std::string song;
        std::vector<SongInstrument> want;
    } cases[] = {
        {"a program change", Smf(0, 480, {Bytes({0x00, 0xC2, 40}) + kNote}), {I{0, 40, 2}, I{0, 0, 0}}},
        {"a bank select before it",
         Smf(0, 480, {Bytes({0x00, 0xB1, 0, 8, 0x00, 0xC1, 5, 0x00, 0x91, 60, 90}) + kNote}),
         {I{8, 5, 1}, I{0, 0, 0}}},
        {"drums without a program change",
         Smf(0, 480, {Bytes({0x00, 0x99, 36, 100}) + kNote}),
         {I{0, 0, 0}, I{128, 0, 9}}},
        {"another drum kit",
         Smf(0, 480, {Bytes({0x00, 0xC9, 25, 0x00, 0x99, 36, 100}) + kNote}),
         {I{128, 25, 9}, I{0, 0, 0}}},
        {"a note-on of velocity 0 is a note-off", Smf(0, 480, {Bytes({0x00, 0x93, 60, 0}) + kNote}), {I{0, 0, 0}}},
        {"running status, and a program chosen twice",
         Smf(0, 480, {Bytes({0x00, 0xC4, 7, 0x10, 9, 0x10, 7, 0x00, 0x94, 60, 90}) + kNote}),
         {I{0, 7, 4}, I{0, 9, 4}, I{0, 0, 0}}},
        {"bank selects belong to their track",
         Smf(1, 480, {Bytes({0x00, 0xB5, 0, 3}) + kNote, Bytes({0x00, 0xC5, 2, 0x00, 0x95, 60, 90}) + kNote}),
         {I{0, 2, 5}, I{0, 0, 0}}},
        // Found by the song harness: the check lets such a byte through, and a bank of 128 on
        // another channel than 10 would be taken for a drum kit.
        {"a data byte with its top bit set selects nothing",
         Smf(0, 480, {Bytes({0x00, 0xC3, 0x90, 0x00, 0xB1, 0, 0x80, 0x00, 0xC1, 5, 0x00, 0x93, 60, 90}) + kNote}),
         {I{0, 5, 1}, I{0, 0, 0}, I{0, 0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SongInstruments(c.song), c.want);
    }
    // Our songs: five instruments and the drums each.
    for (const char* file : {"data/midi.mid", "data/game.mid"}) {
        std::ifstream in(file, std::ios::binary);
        std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<SongInstrument> found = SongInstruments(song);
        EXPECT_EQ(found.size(), 6u) << file;
        EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const I& i) { return i.bank == 128; }), 1) << file;
    }
}

// A pipe or a folder under a song's name is no song, and looking at it does not wait for a
// writer that never comes.
TEST(SongCheck, OnlyARegularFileIsASong) {
    const char* pipe = "mci_test_pipe.mid";
    std::remove(pipe);
    ASSERT_EQ(mkfifo(pipe, 0644), 0);
    EXPECT_EQ(InChild([&] { return LooksLikeSong(pipe) ? 1 : 0; }), 0) << "1: taken for a song; 142: hung";
    std::remove(pipe);
    EXPECT_FALSE(LooksLikeSong("data"));
}

}  // namespace
