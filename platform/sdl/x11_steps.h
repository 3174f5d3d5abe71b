// Asks an X window manager to resize the window only in whole steps of the frame.
#pragma once
#include <SDL2/SDL.h>

// Nothing happens on another video driver: the backend snaps the size itself there.
void AskForWholeSteps(SDL_Window* window, int frameW, int frameH);
