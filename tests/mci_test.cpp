// The soundtrack's command strings: the device under its alias, and which notification
// reaches the window when a play ends, is replaced or is closed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "../platform/backend.h"
#include "../platform/headless/headless.h"
#include "../platform/sound.h"
#include "../platform/window.h"

namespace {

// Sends command strings through mciSendString to a backend that records plays instead of sounding
// them, and reports a song's end by passing a recorded play number to wm::InputSongEnded. The
// notices arrive as messages at a test window, whose procedure collects them in gNotes. Received()
// drives the message queue up to a kFlush marker, then hands over and clears what was collected,
// so each check sees just the notices since the one before.
constexpr UINT kFlush = 0x7FF0;  // posted last: everything posted before it has arrived
std::vector<WPARAM> gNotes;
bool gFlushed = false;

LRESULT NoteProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY) gNotes.push_back(wParam);
    if (message == kFlush) gFlushed = true;
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Keeps the number of each play, so that a test can report the end of the current one or of one
// long replaced.
class Songs : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void PlaySong(uint32_t play) override { plays.push_back(play); }
    void CloseSong() override { ++closes; }
    void TraceMci(const std::string&, uint32_t) override {}
    std::vector<uint32_t> plays;
    int closes = 0;
};

class MciTest : public ::testing::Test {
protected:
    // The backend must be set before a window is made, and the class registered before
    // CreateWindow names it.
    void SetUp() override {
        SetBackend(&backend);
        WNDCLASS wc;
        wc.lpfnWndProc = NoteProc;
        wc.lpszClassName = "MciTestWindow";
        RegisterClass(&wc);
        hWnd = CreateWindow("MciTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        gNotes.clear();
    }
    void TearDown() override {
        mci("close midi wait");  // the device outlives a test otherwise
        DestroyWindow(hWnd);
        SetBackend(nullptr);
    }
    // Gives 0 on success. The window passed here is the one that a play with notify reports to.
    DWORD mci(const char* command) { return mciSendString(command, nullptr, 80, hWnd); }
    std::vector<WPARAM> Received() {
        gFlushed = false;
        // Posted messages keep their order, so once the marker is dispatched no earlier notice is
        // still waiting, and the loop ends without blocking on an empty queue.
        PostMessage(hWnd, kFlush, 0, 0);
        MSG msg;
        while (!gFlushed && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        std::vector<WPARAM> notes = gNotes;
        gNotes.clear();
        return notes;
    }

    // Declared before backend, which is built with a reference to it; members are initialised in
    // this order.
    std::istringstream script;
    Songs backend{script, [] { return std::string(); }};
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
    // The alias is what clashes, so another file under the same alias is refused too.
    EXPECT_NE(mci("open data/game.mid alias midi"), 0u);
    EXPECT_EQ(mci("play midi from 1 notify"), 0u);
    EXPECT_EQ(backend.plays.size(), 2u);
    EXPECT_EQ(backend.closes, 0);
    wm::InputSongEnded(backend.plays.back());
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_SUCCESSFUL});
    // An end reported twice, or for a play long gone, is not a second end.
    wm::InputSongEnded(backend.plays.back());
    // The first play was followed by a second, so its number no longer matches anything.
    wm::InputSongEnded(backend.plays.front());
    EXPECT_EQ(Received(), Notes{});
}

TEST_F(MciTest, AReplacedOrClosedPlayIsNotToldItEnded) {
    ASSERT_EQ(mci("open data/game.mid alias midi"), 0u);
    ASSERT_EQ(mci("play midi from 1 notify"), 0u);
    ASSERT_EQ(mci("play midi from 1 notify"), 0u);
    EXPECT_EQ(Received(), Notes{MCI_NOTIFY_SUPERSEDED});
    // The late end of the replaced play must not be credited to the one now running.
    wm::InputSongEnded(backend.plays.front());
    EXPECT_EQ(Received(), Notes{});
    // Kept so that its end can still be reported after the close.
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
    // Without notify no message comes, yet the play must still count as over.
    EXPECT_FALSE(wm::SongPlaying());
    EXPECT_EQ(Received(), Notes{});
}

TEST_F(MciTest, ASongThatCannotBeOpenedLeavesNothingToPlay) {
    std::ifstream in("data/game.mid", std::ios::binary);
    std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the cuts below, 40 bytes off the end and 14 from the start, stay inside the
    // data. 14 bytes are exactly a MIDI file's header chunk.
    ASSERT_GT(song.size(), 100u);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", std::string(song.begin(), song.end() - 40)},
        {"not a song", "RIFF....WAVEfmt "},
        {"a header without its tracks", std::string(song.begin(), song.begin() + 14)},
        {"empty", ""},
    };
    const char* path = "mci_test_broken.mid";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_FALSE(LooksLikeSong(path));
        EXPECT_NE(mci("open mci_test_broken.mid alias midi"), 0u);
        // The failed open must not leave the alias behind, so there is nothing to play.
        EXPECT_NE(mci("play midi from 1 notify"), 0u);
    }
    std::remove(path);
    EXPECT_NE(mci("open no-such-song.mid alias midi"), 0u);
    // None of the refused commands reached the backend.
    EXPECT_TRUE(backend.plays.empty());
    EXPECT_EQ(Received(), Notes{});
    EXPECT_TRUE(LooksLikeSong("data/midi.mid") && LooksLikeSong("data/game.mid"));
}

}  // namespace
