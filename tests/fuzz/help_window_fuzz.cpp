// The help window's layout on SDL's dummy display of any bytes as "brackle.hlp": the window
// shows any topic, its links lead where they say, and Back and scrolling stay within what is
// there. Each input is drawn with the system's fonts several times: far slower than the reader.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/help_file.h"
#include "platform/sdl/help_window.h"
#include "tests/help_window_input.h"
#include "scratch.h"

namespace {

// The window is made once and kept: each input is opened in it as the game opens the file.
HelpWindow* Window() {
    static HelpWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fuzz::Fail(SDL_GetError());
        return new HelpWindow;
    }();
    return window;
}

// A word the fonts cannot measure has no width, and its middle lies on its neighbour.
bool Shared(const std::vector<HelpWindow::Hot>& hot, const HelpWindow::Hot& h) {
    if (h.box.w <= 0 || h.box.h <= 0) return true;
    SDL_Point middle{h.box.x + h.box.w / 2, h.box.y + h.box.h / 2};
    for (const HelpWindow::Hot& other : hot)
        if (&other != &h && SDL_PointInRect(&middle, &other.box)) return true;
    return false;
}

// Opens the file at its first topic (or at a missing one), follows two of its links and
// comes back, and scrolls through it.
void LayOut(const std::string& path, const std::map<int, HelpTopic>& topics) {
    HelpWindow& help = *Window();
    const int first = topics.empty() ? 1 : topics.begin()->first;
    help.Open(path, first);
    if (!help.IsOpen()) fuzz::Fail("the help window did not open");
    if (help.Topic() != first) fuzz::Fail("the window shows another topic than the one asked for");
    const std::vector<HelpWindow::Hot> hot = help.HotSpots();
    int followed = 0;
    for (const HelpWindow::Hot& h : hot) {
        if (h.topic == 0 || followed == 2 || Shared(hot, h)) continue;
        ClickLink(help, h);
        if (help.Topic() != h.topic) fuzz::Fail("a link led to another topic than its own");
        PressKey(help, SDLK_BACKSPACE);
        if (help.Topic() != first) fuzz::Fail("Back did not return to the topic the link was on");
        ++followed;
    }
    PressKey(help, SDLK_END);
    if (help.Scroll() < 0) fuzz::Fail("the end of a topic scrolled above its top");
    PressKey(help, SDLK_PAGEDOWN);
    PressKey(help, SDLK_HOME);
    if (help.Scroll() != 0) fuzz::Fail("Home did not scroll to the top");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/brackle.hlp";
    fuzz::WriteWhole(path, data, size);
    LayOut(path, ParseHelp(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
