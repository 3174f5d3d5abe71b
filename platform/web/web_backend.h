// The browser backend: the frame on a canvas at a whole zoom, input from the page's queue,
// the clock of the page, and waits that give the browser its turn (the program is built
// with Asyncify, so a wait inside a modal dialog's loop returns to the browser and comes back).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../backend.h"

class WebBackend : public Backend {
public:
    // trace: the sounds, songs and help requests are logged on the console as the headless
    // driver logs them.
    explicit WebBackend(bool trace) : trace_(trace) {}

    uint64_t Now() override;
    void Wait(uint64_t deadline) override;
    void Present() override;
    void ShowSplash(const Surface& screen, RECT area) override;
    void HideSplash() override {}
    void Minimize() override {}
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override;
    void StopSound() override;
    bool OpenSong(const std::string& file) override;
    void PlaySong(uint32_t play) override;
    void CloseSong() override;
    void TraceMci(const std::string& command, uint32_t result) override;
    void Help(const std::string& file, uint32_t context) override;

private:
    // Hands the queued input to the window manager; true when there was any.
    bool TakeInput();
    void Show(const Surface& frame);
    void Log(const std::string& line);

    bool trace_;
    Surface frame_;              // the menu bar and the client, as shown
    Surface shown_;              // the frame on the canvas
    std::vector<uint8_t> rgba_;  // what changed of it, as the canvas takes it
    bool clientHolds_ = false;   // a press on the client holds the pointer until its release
    uint32_t play_ = 0;          // the song playing, until it ends or closes
    std::string songUrl_;        // the open song's rendered file, empty when it has none
};
