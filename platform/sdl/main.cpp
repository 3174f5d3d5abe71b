// The program's entry on a real display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

#include "../../shell/shell.h"
#include "sdl_backend.h"

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "brackle: cannot open the display: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    int code;
    {
        SdlBackend backend;
        SetBackend(&backend);
        static int instance;
        code = WINMAIN(&instance, nullptr, "", SW_SHOWNORMAL);
    }
    TTF_Quit();
    // No SDL_Quit: closing SDL's second X connection (the one that wakes its event wait)
    // can report a wake-up sent to the window just destroyed, and Xlib's default handler
    // would then end a clean exit with status 1. The system closes the display for us.
    return code;
}
