// The one narrow interface behind which the SDL, headless and web backends differ: the clock,
// waiting for input, showing the images, sound, and help. What the backends call into is in
// wm_input.h; the song files' reading in song_file.h.
#pragma once
#include <cstdint>
#include <string>

#include "gdi_internal.h"

struct Backend {
    virtual ~Backend() = default;

    // Milliseconds since the program started.
    virtual uint64_t Now() = 0;
    // Blocks until input has been handed to the window manager (wm::Input...) or the
    // clock reaches the deadline (UINT64_MAX: no deadline).
    virtual void Wait(uint64_t deadline) = 0;
    // Shows the composited client image (main window with its dialogs on top) and the
    // menu bar state. Called only when something changed.
    virtual void Present() = 0;
    // The splash picture drawn on the screen before the main window exists.
    virtual void ShowSplash(const Surface& screen, RECT area) = 0;
    virtual void HideSplash() = 0;
    virtual void Minimize() = 0;

    // name: the resource the wave came from, for the log.
    virtual void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) = 0;
    virtual void StopSound() = 0;
    // The soundtrack: one song at a time, by the path ResolveGameFile gave for its name.
    // OpenSong is false when the file is missing or is not a song; a song that cannot be
    // played after all is silence. A play that reaches its end calls wm::InputSongEnded
    // with its number.
    virtual bool OpenSong(const std::string& file) = 0;
    virtual void PlaySong(uint32_t play) = 0;
    virtual void CloseSong() = 0;
    // Every soundtrack command with its result, for the log.
    virtual void TraceMci(const std::string& command, uint32_t result) = 0;
    // file: the path ResolveGameFile gave for the help file's name.
    virtual void Help(const std::string& file, uint32_t context) = 0;
};

void SetBackend(Backend* backend);
Backend& CurrentBackend();
