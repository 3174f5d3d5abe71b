// A player's key presses and clicks on the help window, as SDL would hand them to it.
#pragma once
#include "../platform/sdl/help_window.h"

inline void PressKey(HelpWindow& help, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    help.Handle(e);
}

// A click in the middle of a link.
inline void ClickLink(HelpWindow& help, const HelpWindow::Hot& hot) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = hot.box.x + hot.box.w / 2;
    e.button.y = hot.box.y + hot.box.h / 2;
    help.Handle(e);
}
