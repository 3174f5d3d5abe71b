// brackle-headless [--audio] [--raw FILE] SCRIPT: runs the game on the headless backend, fed
// by a script of input and checks, one command per line. With --audio the sounds and songs
// also go to the real audio layer, to show that no state of the machine's audio stops a game.
// --raw writes the script as it ran with raw clicks in place of the named input, for xdotool.
//
// Each command runs when the program next waits for input; "#" starts a comment line.
// Input, by name (names without regard to case):
//   button NAME     a click at the centre of a control of the window that takes input (the
//                   open dialog, else the main window): by its text in the dialog template
//                   (New, Options, Help, Exit, Up, Down, Putt, OK, Cancel) or, for those
//                   without text, by its id's name: Dial, Name, Effects, Soundtrack, Players1..4
//   power N         clicks Up or Down until the power is N (1 to 13)
//   aim DEGREES     a click in the dial that aims the ball there (0 to 359, where some press gives it)
//   menu NAME       a menu item by its text without '&' and "..." (New, High Scores, About ...)
// Input by position, for the tests of exact hit areas (main-window client pixels):
//   click X Y, press X Y, move X Y, release X Y
// Other input:
//   menu ID         a menu item by its command id
//   key NAME        Return, Escape, Tab, BackSpace, Delete, Left, Right, Home, End, or one character
//   type TEXT       the rest of the line, typed
//   deactivate, activate, clickactivate    the program loses or gets the focus
//   songend         the song playing reaches its end
//   quit            the Exit command
// Time and checks:
//   wait MS         the virtual clock runs on by MS, the program's timers firing
//   state           one JSON line with the game's globals, timers, open dialog, window
//                   records and live graphics objects
//   pixel X Y       the colour shown at a client pixel
//   shot FILE.png   the client area as a picture
//   frame FILE.png [LETTER]   the window's frame as the desktop draws it: the menu bar over
//                   the client, with the menu of that mnemonic letter open
//   helpview FILE.png W H   what the desktop's help window, W x H, shows of the last help request
//   file NAME       the file's bytes on one line (or "missing"); remove NAME deletes it
//   memory          the resident memory of the driver (VmRSS), as "memory N kB"
// Sharing lines:
//   call FILE       FILE's lines run here, as if they stood in place of this line; FILE is
//                   found beside the file that calls it and may call others (16 deep, no cycle)
// A wrong line ends the run with status 2 and its number on stderr.
#include <cstdio>
#include <cstdlib>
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
    // The audio thread may still be loading a song: let it finish before the exit. One stuck in
    // a call that never returns must not keep the program from ending.
    void BeforeExit(int status) override {
        if (audio_->End(kSoundEndWait)) return audio_.reset();
        std::fflush(nullptr);
        std::_Exit(status);
    }

private:
    std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
};

}  // namespace

int main(int argc, char** argv) {
    bool audio = false;
    const char* rawFile = nullptr;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (std::string(argv[arg]) == "--audio") audio = true;
        else if (std::string(argv[arg]) == "--raw" && arg + 2 < argc) rawFile = argv[++arg];
        else break;
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: brackle-headless [--audio] [--raw FILE] SCRIPT\n");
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
    auto fail = [&backend](const std::string& why) {
        std::fflush(stdout);
        std::fprintf(stderr, "brackle-headless: %s\n", why.c_str());
        backend->End(2);
    };
    script = std::make_unique<Script>(lines, *backend, StateLine, fail, argv[argc - 1]);
    // Static: the run ends in exit(), which closes only these.
    static std::ofstream raw;
    if (rawFile) {
        raw.open(rawFile);
        if (!raw) {
            std::fprintf(stderr, "brackle-headless: cannot write %s\n", rawFile);
            return 2;
        }
        script->WriteRawTo(raw);
    }
    SetBackend(backend.get());
    static int instance;
    int code = WINMAIN(&instance, nullptr, "", SW_SHOWNORMAL);
    std::fflush(stdout);
    return code;
}
