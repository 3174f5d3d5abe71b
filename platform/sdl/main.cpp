// The program's entry on a real display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>
#include <sys/stat.h>

#include "../../shell/shell.h"
#include "../file.h"
#include "../startup_report.h"
#include "command_line.h"
#include "sdl_backend.h"
#include "x11_splash.h"

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Wayland's default socket, which its library tries when WAYLAND_DISPLAY is not set.
bool WaylandSocket() {
    if (Set("WAYLAND_DISPLAY") || Set("WAYLAND_SOCKET")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    return runtime && *runtime && stat((std::string(runtime) + "/wayland-0").c_str(), &st) == 0;
}

// SDL_VIDEODRIVER names X first ("x11", or "x11,wayland"; SDL ignores case).
bool X11First() {
    const std::string named = std::getenv("SDL_VIDEODRIVER");
    return strncasecmp(named.c_str(), "x11", 3) == 0 && (named.size() == 3 || named[3] == ',');
}

[[noreturn]] void NoDisplay(const std::string& why) { StartFailed("no display: " + why); }

}  // namespace

int main(int argc, char** argv) {
    startup::Mark("main");
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help: std::fputs(kHelpText, stdout); return 0;
        case CommandLine::Action::Version: std::puts("brackle 1.0"); return 0;
        case CommandLine::Action::Misuse:
            std::fprintf(stderr, "brackle: %s; %s\n", line.problem.c_str(), kUsageLine);
            return 2;
        case CommandLine::Action::Play: break;
    }

    // With no display SDL would settle for an invisible one and the game would play to
    // nobody; only a driver the user names (SDL_VIDEODRIVER=dummy, say) is taken as it is.
    const bool driverChosen = Set("SDL_VIDEODRIVER");
    if (!driverChosen && !Set("DISPLAY") && !WaylandSocket())
        NoDisplay("DISPLAY is not set and there is no Wayland display");
    // With no Wayland about, X is all there is to try: the other drivers are not asked (the
    // Wayland library would complain on its own lines).
    const bool xOnly = !driverChosen && !WaylandSocket();
    if (xOnly) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const std::string cannotOpen = Set("DISPLAY") ? std::string("cannot open the display ") + std::getenv("DISPLAY")
                                                  : std::string("cannot reach the Wayland display");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL takes X whenever it can open the display, and X shows the splash in a moment: then
    // SDL's video starts only once the splash is up (SdlBackend::ShowSplash).
    X11Splash* early = nullptr;
    if (Set("DISPLAY") && (!driverChosen || X11First())) early = OpenX11Splash();
    if (!early) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            NoDisplay(xOnly ? cannotOpen : std::string(SDL_GetError()));
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driverChosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
            NoDisplay(cannotOpen);
        startup::Mark("sdl-video");
    }

    SetUpGameFilesForThisProgram();
    TTF_Init();
    startup::Mark("files-ttf");
    int code;
    {
        SdlBackend backend(line.fullscreen, line.zoom, early);
        SetBackend(&backend);
        static int instance;
        code = WINMAIN(&instance, nullptr, "", SW_SHOWNORMAL);
        // A sound thread stuck in a device or file that never answers must not keep the game
        // from ending, after Exit or a SIGTERM alike.
        if (!backend.EndAudio(kSoundEndWait)) {
            std::fflush(nullptr);
            std::_Exit(code);
        }
    }
    TTF_Quit();
    // No SDL_Quit: closing SDL's second X connection (the one that wakes its event wait)
    // can report a wake-up sent to the window just destroyed, and Xlib's default handler
    // would then end a clean exit with status 1. The system closes the display for us.
    return code;
}
