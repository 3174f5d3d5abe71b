// The headless backend: no display, no audio, a virtual clock that moves only when the
// script says so. The script is the program's only input.
#pragma once
#include <functional>
#include <istream>
#include <string>

#include "../backend.h"

class HeadlessBackend : public Backend {
public:
    // state: prints the game's state line (the driver knows the game's globals).
    HeadlessBackend(std::istream& script, std::function<std::string()> state);

    uint64_t Now() override { return now_; }
    void Wait(uint64_t deadline) override;
    void Present() override {}
    void ShowSplash(const Surface& screen, RECT area) override;
    void HideSplash() override {}
    void Minimize() override;
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override;
    void StopSound() override;
    bool OpenSong(const std::string& file) override;
    void PlaySong(uint32_t play) override;
    void CloseSong() override { play_ = 0; }
    void TraceMci(const std::string& command, uint32_t result) override;
    void Help(const std::string& file, uint32_t context) override;

protected:
    // The script's end leaves the program from inside its message loop: last words here.
    virtual void BeforeExit() {}

private:
    // Runs script lines until one hands input to the program; false at the end.
    bool RunUntilInput();
    [[noreturn]] void Malformed(const std::string& why);

    std::istream& script_;
    std::function<std::string()> state_;
    uint64_t now_ = 0;
    bool waiting_ = false;
    uint64_t waitUntil_ = 0;
    int lineNo_ = 0;
    std::string line_;
    bool soundPlaying_ = false;
    uint32_t play_ = 0;  // the song playing, ended by the script's "songend"
};

// Writes a surface as a PNG file; false on failure.
bool WritePng(const std::string& path, const Surface& s);
