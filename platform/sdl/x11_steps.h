// What the backend asks of an X window manager itself: whole zoom steps, and fullscreen.
#pragma once
#include <SDL2/SDL.h>

// Asks an X window manager to resize the window only in whole steps of the frame. Nothing
// happens on another video driver: the backend snaps the size itself there.
void AskForWholeSteps(SDL_Window* window, int frameW, int frameH);

// Fullscreen as the window manager shows it on the window: 1 or 0, or -1 when the window is
// not on X.
int X11ShownFullscreen(SDL_Window* window);
// Asks the window manager to take the window to fullscreen or back. False when no window
// manager is running to do it, or the window is not on X.
bool X11AskFullscreen(SDL_Window* window, bool on);
// msg (an SDL_SYSWMEVENT's) is the window manager changing the window's state.
bool X11StateChanged(const SDL_SysWMmsg* msg, SDL_Window* window);
