// brackle-headless [--audio] SCRIPT: runs the game on the headless backend, fed by a
// script of input and checks, one command per line. With --audio the sounds and songs
// also go to the real audio layer, to show that no state of the machine's audio stops a game.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "../../platform/headless/headless.h"
#include "../../platform/sdl/sdl_audio.h"
#include "../../shell/shell.h"
#include "script.h"
#include "state_line.h"

namespace {

// Logs like the headless backend and plays through the real audio layer as well.
class AudibleHeadless : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override {
        HeadlessBackend::PlaySound(name, wave, bytes, async);
        audio_->PlayEffect(wave, bytes, async);
    }
    void StopSound() override {
        HeadlessBackend::StopSound();
        audio_->StopEffect();
    }
    bool OpenSong(const std::string& file) override { return audio_->OpenSong(file); }
    void PlaySong(uint32_t play) override {
        HeadlessBackend::PlaySong(play);
        audio_->PlaySong(play);
    }
    void CloseSong() override {
        HeadlessBackend::CloseSong();
        audio_->CloseSong();
    }

protected:
    // The audio thread may still be loading a song: let it finish before the exit.
    void BeforeExit() override { audio_.reset(); }

private:
    std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
};

}  // namespace

int main(int argc, char** argv) {
    bool audio = argc == 3 && std::string(argv[1]) == "--audio";
    if (argc != 2 && !audio) {
        std::fprintf(stderr, "usage: brackle-headless [--audio] SCRIPT\n");
        return 2;
    }
    std::ifstream lines(argv[argc - 1]);
    if (!lines) {
        std::fprintf(stderr, "brackle-headless: cannot read %s\n", argv[argc - 1]);
        return 2;
    }
    // The script's end, or a wrong line, leaves the program from inside its message loop.
    std::unique_ptr<Script> script;
    HeadlessBackend::Feed feed = [&script] { return script->Step(); };
    std::unique_ptr<HeadlessBackend> backend =
        audio ? std::make_unique<AudibleHeadless>(feed) : std::make_unique<HeadlessBackend>(feed);
    script = std::make_unique<Script>(lines, *backend, StateLine, [&backend](const std::string& why) {
        std::fflush(stdout);
        std::fprintf(stderr, "brackle-headless: %s\n", why.c_str());
        backend->End(2);
    });
    SetBackend(backend.get());
    static int instance;
    int code = WINMAIN(&instance, nullptr, "", SW_SHOWNORMAL);
    std::fflush(stdout);
    return code;
}
