// Apart from the backend: Xlib's headers define names (Bool, Status, None) that would clash.
#include "x11_steps.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

void AskForWholeSteps(SDL_Window* window, int frameW, int frameH) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
    // Sizes of base + i * increment from the minimum up, in the frame's own proportions.
    hints->flags |= PMinSize | PBaseSize | PResizeInc | PAspect;
    hints->flags &= ~PMaxSize;
    hints->min_width = hints->width_inc = hints->min_aspect.x = hints->max_aspect.x = frameW;
    hints->min_height = hints->height_inc = hints->min_aspect.y = hints->max_aspect.y = frameH;
    hints->base_width = hints->base_height = 0;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
}
