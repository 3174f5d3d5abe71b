// Apart from the backend: Xlib's headers define names (Bool, Status, None) that would clash.
#include "x11_steps.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// The outputs are written only on true, so callers leave at once on false: a null window, a failed
// query, or a window SDL runs on something other than X.
bool X11Of(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    // SDL checks this version against its own before filling the struct, so it must be set before
    // the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

}  // namespace

void AskForWholeSteps(SDL_Window* window, int frameW, int frameH) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // Setting the hints replaces the whole property, so those already on the window are read first
    // and kept where not changed below.
    XGetWMNormalHints(display, xwindow, hints, &supplied);
    // Sizes of base + i * increment from the minimum up, in the frame's own proportions.
    hints->flags |= PMinSize | PBaseSize | PResizeInc | PAspect;
    hints->flags &= ~PMaxSize;
    // With a 640 x 500 frame the window manager is asked for 640 x 500, 1280 x 1000, 1920 x 1500
    // and so on.
    hints->min_width = hints->width_inc = hints->min_aspect.x = hints->max_aspect.x = frameW;
    hints->min_height = hints->height_inc = hints->min_aspect.y = hints->max_aspect.y = frameH;
    hints->base_width = hints->base_height = 0;
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
}

// Gives 1 or 0 as the window manager's state list has the fullscreen atom or not, and -1 when the
// window is not on X.
int X11ShownFullscreen(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return -1;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    int shown = 0;
    // A window without the property still gives Success, but with no value and format 0, which
    // counts as not fullscreen.
    if (XGetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &value) ==
            Success &&
        value && format == 32) {
        // Xlib hands over 32-bit items as longs, even where a long has 64 bits, so they can be
        // read as Atoms.
        const Atom* atoms = reinterpret_cast<const Atom*>(value);
        for (unsigned long i = 0; i < count; ++i) shown |= atoms[i] == fullscreen;
    }
    if (value) XFree(value);
    return shown;
}

// True means only that the request was sent; X11ShownFullscreen tells what came of it.
bool X11AskFullscreen(SDL_Window* window, bool on) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    const Window root = DefaultRootWindow(display);
    // A window manager that follows the desktop conventions names itself on the root window;
    // with none there, a kiosk's or a bare server, nobody would ever answer.
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool managed = XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0,
                                            1, False, XA_WINDOW, &type, &format, &count, &after, &value) == Success &&
                         value && count == 1;
    if (value) XFree(value);
    if (!managed) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add, remove
    e.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    // Nothing here waits for a reply, so without the flush the request could stay in Xlib's
    // buffer.
    XFlush(display);
    return true;
}

// Other states, such as maximized, share this property, so true says only that fullscreen may have
// changed.
bool X11StateChanged(const SDL_SysWMmsg* msg, SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != PropertyNotify) return false;
    const XPropertyEvent& e = msg->msg.x11.event.xproperty;
    return X11Of(window, &display, &xwindow) && e.window == xwindow &&
           e.atom == XInternAtom(display, "_NET_WM_STATE", False);
}
