// Apart from the backend: Xlib's headers define names (Bool, Status, None) that would clash.
#include "x11_splash.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <cstdlib>

struct X11Splash {
    Display* display;
    Window window = 0;
};

namespace {

// Where SDL centres a window: the primary monitor, else the first, else the whole screen.
void PrimaryMonitor(Display* d, int& x, int& y, int& w, int& h) {
    const int screen = DefaultScreen(d);
    x = 0, y = 0, w = DisplayWidth(d, screen), h = DisplayHeight(d, screen);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event, &error) || !XRRQueryVersion(d, &major, &minor) || major * 100 + minor < 105)
        return;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(d, RootWindow(d, screen), True, &count);
    if (!monitors) return;
    const XRRMonitorInfo* pick = count > 0 ? &monitors[0] : nullptr;
    for (int i = 0; i < count; ++i)
        if (monitors[i].primary) pick = &monitors[i];
    if (pick && pick->width > 0 && pick->height > 0) x = pick->x, y = pick->y, w = pick->width, h = pick->height;
    XRRFreeMonitors(monitors);
}

// A channel of 8 bits into the place and width of a visual's mask.
unsigned long Channel(unsigned v, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return ((v * max + 127) / 255) << shift;
}

}  // namespace

X11Splash* OpenX11Splash() {
    // SDL's connection, opened later in the same process, is used from more than one thread.
    XInitThreads();
    Display* d = XOpenDisplay(nullptr);
    return d ? new X11Splash{d} : nullptr;
}

bool ShowX11Splash(X11Splash* s, const uint32_t* px, int w, int h, int stride) {
    if (!s || s->window || w <= 0 || h <= 0) return false;
    Display* d = s->display;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    if (visual->c_class != TrueColor || depth < 15) return false;
    XImage* image = XCreateImage(d, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(w), unsigned(h), 32, 0);
    if (!image) return false;
    image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * size_t(h)));
    if (!image->data) {
        XDestroyImage(image);
        return false;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = px[size_t(y) * size_t(stride) + size_t(x)];
            XPutPixel(image, x, y,
                      Channel((p >> 16) & 255, visual->red_mask) | Channel((p >> 8) & 255, visual->green_mask) |
                          Channel(p & 255, visual->blue_mask));
        }
    const Window root = RootWindow(d, screen);
    // The picture is the window's background, so the server itself paints it again whenever
    // it is uncovered: nobody here reads the window's events.
    Pixmap picture = XCreatePixmap(d, root, unsigned(w), unsigned(h), unsigned(depth));
    GC gc = XCreateGC(d, picture, 0, nullptr);
    XPutImage(d, picture, gc, image, 0, 0, 0, 0, unsigned(w), unsigned(h));
    XFreeGC(d, gc);
    XDestroyImage(image);

    int mx, my, mw, mh;
    PrimaryMonitor(d, mx, my, mw, mh);
    XSetWindowAttributes a{};
    a.background_pixmap = picture;
    a.border_pixel = 0;
    a.override_redirect = True;
    s->window = XCreateWindow(d, root, mx + (mw - w) / 2, my + (mh - h) / 2, unsigned(w), unsigned(h), 0, depth,
                              InputOutput, visual, CWBackPixmap | CWBorderPixel | CWOverrideRedirect, &a);
    XFreePixmap(d, picture);  // the window keeps it

    XStoreName(d, s->window, "Brackle");
    char name[] = "brackle";
    XClassHint hint{name, name};
    XSetClassHint(d, s->window, &hint);
    const long pid = long(getpid());
    XChangeProperty(d, s->window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    XChangeProperty(d, s->window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    XMapRaised(d, s->window);
    // Back from the server: the picture is on the screen.
    XSync(d, False);
    return true;
}

void CloseX11Splash(X11Splash* s) {
    if (!s) return;
    if (s->window) XDestroyWindow(s->display, s->window);
    XCloseDisplay(s->display);
    delete s;
}
