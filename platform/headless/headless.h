// The headless backend: no display, no audio, a virtual clock that runs only while the
// program waits. Its input comes from whoever feeds it (the driver's script); it logs the
// sounds, songs and help requests as "t=MS ..." lines.
#pragma once
#include <functional>
#include <string>

#include "../backend.h"
#include "../wm_input.h"

class HeadlessBackend : public Backend {
public:
    // Asked each time the program waits with nothing left to do: hands input to the window
    // manager (wm::Input...) or calls Pause, and is false when the input has ended. With no
    // feed the program ends at its first wait.
    using Feed = std::function<bool()>;
    explicit HeadlessBackend(Feed feed = {}) : feed_(std::move(feed)) {}

    // The clock runs on by ms, the program's timers firing, before the feed is asked again.
    void Pause(uint64_t ms);
    // The song playing reaches its end.
    void EndSong();
    // Leaves the program from inside its message loop, after its last words (BeforeExit).
    [[noreturn]] void End(int status);

    uint64_t Now() override { return now_; }
    void Wait(uint64_t deadline) override;
    void Present() override {}
    void ShowSplash(const Surface& screen, RECT area) override;
    void HideSplash() override {}
    void Minimize() override {}
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override;
    void StopSound() override;
    bool OpenSong(const std::string& file) override;
    void PlaySong(uint32_t play) override { play_ = play; }
    void CloseSong() override { play_ = 0; }
    void TraceMci(const std::string& command, uint32_t result) override;
    void Help(const std::string& file, uint32_t context) override;
    // The last help request: the file and topic (an empty file before any).
    const std::string& HelpFile() const { return helpFile_; }
    uint32_t HelpContext() const { return helpContext_; }

protected:
    virtual void BeforeExit(int /*status*/) {}

private:
    Feed feed_;
    uint64_t now_ = 0;
    bool paused_ = false;
    uint64_t pauseEnd_ = 0;
    bool soundPlaying_ = false;
    uint32_t play_ = 0;  // the song playing, until it ends or closes
    std::string helpFile_;
    uint32_t helpContext_ = 0;
};
