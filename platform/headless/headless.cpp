/*
 * Runs the program on a virtual clock. Time moves only inside Wait, which jumps now_ to the
 * deadline or to the end of a pause, and asks the feed for more once no pause is left. The feed
 * answers with input or by calling Pause; when it has neither, the process ends from within Wait.
 * Sounds, song ends, MCI commands and help requests become stdout lines stamped with that clock.
 */
#include "headless.h"

#include <cstdio>
#include <cstdlib>

#include "../song_file.h"

void HeadlessBackend::Pause(uint64_t ms) {
    paused_ = true;
    pauseEnd_ = now_ + ms;
}

void HeadlessBackend::EndSong() {
    std::printf("t=%llu songend\n", (unsigned long long)now_);
    // Cleared before the call, so a song started in answer to it would not be wiped.
    uint32_t play = play_;
    play_ = 0;
    wm::InputSongEnded(play);
}

void HeadlessBackend::End(int status) {
    std::fflush(stdout);
    BeforeExit(status);
    std::exit(status);
}

void HeadlessBackend::Wait(uint64_t deadline) {
    for (;;) {
        if (paused_) {
            if (deadline <= pauseEnd_) {
                // A deadline already past leaves the clock alone, so it never runs backwards.
                if (deadline > now_) now_ = deadline;
                return;
            }
            // The pause ends before the deadline: at 100 with a pause of 50 and a deadline of 170,
            // the feed is asked at 150.
            now_ = pauseEnd_;
            paused_ = false;
        }
        if (!feed_ || !feed_()) End(0);
        if (!paused_) return;  // input was handed over
    }
}

// The area of the screen the splash covers, as a window on a display would show it.
void HeadlessBackend::ShowSplash(const Surface&, RECT area) {
    std::printf("t=%llu splash %d %d %dx%d\n", (unsigned long long)now_, area.left, area.top, area.right - area.left,
                area.bottom - area.top);
}

void HeadlessBackend::PlaySound(const std::string& name, const uint8_t*, size_t, bool async) {
    std::printf("t=%llu sound %s %s\n", (unsigned long long)now_, name.c_str(), async ? "async" : "sync");
    // A sync sound counts as over at once, so a later StopSound logs nothing for it.
    soundPlaying_ = async;
}

void HeadlessBackend::StopSound() {
    if (!soundPlaying_) return;
    soundPlaying_ = false;
    std::printf("t=%llu stopsound\n", (unsigned long long)now_);
}

bool HeadlessBackend::OpenSong(const std::string& file) { return LooksLikeSong(file); }

void HeadlessBackend::TraceMci(const std::string& command, uint32_t result) {
    std::printf("t=%llu mci \"%s\"%s\n", (unsigned long long)now_, command.c_str(), result ? " failed" : "");
}

void HeadlessBackend::Help(const std::string& file, uint32_t context) {
    helpFile_ = file;
    helpContext_ = context;
    std::printf("t=%llu help %s %u\n", (unsigned long long)now_, file.c_str(), context);
}
