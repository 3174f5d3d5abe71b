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
    SDL_Quit();
    return code;
}
