// The window manager's side that the backends call: input in client pixels of the main
// window, and what a backend asks of the window tree to draw and route it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gdi_internal.h"

namespace wm {
enum class Mouse { Press, Move, Release };
void InputMouse(Mouse kind, int x, int y);
void InputKey(WPARAM virtualKey);  // a key press and release
void InputText(const std::string& windows1252);
void InputFocus(bool active, bool byClick);
void InputClose();               // the OS window's close button
void InputMenuCommand(UINT id);  // a menu item chosen; greyed items do nothing
// A held button (or a dragged selection) has the mouse: every mouse event goes to it,
// wherever the pointer is, the menu bar included.
bool MouseCaptured();
// The main window's menu may open: not while a modal dialog has disabled the main window.
bool MenuBarEnabled();
void InputSysCommand(WPARAM command);  // e.g. SC_MINIMIZE from the title bar
void InputSongEnded(uint32_t play);    // a song played to its end
bool SongPlaying();

// The composited client area as displayed: main window, dialogs on top.
Surface Composite();
// The same into rows top and on of out, which keeps its size (no new image each frame).
void Composite(Surface& out, int top);
// For the driver's state line.
struct TimerInfo {
    HWND window;
    UINT id;
    UINT interval;
};
std::vector<TimerInfo> Timers();
HWND MainWindow();
// Window records the layer holds, for tests that open and close windows many times.
int LiveWindows();
const char* OpenDialogName();  // template of the topmost dialog, or null
// Where the control with this id lies in the main window's client pixels: in the window that
// takes input now, else in the main window. False when neither has it.
bool ControlRect(int id, RECT* rc);
// The edit field that has the keyboard in the window that takes input, for a backend whose
// typing comes from a field of its own (a phone's on-screen keyboard): its text (Windows-1252),
// its selection and where it lies in the main window's client pixels. False when none has it.
struct EditFocus {
    HWND field = nullptr;
    std::string text;
    int selStart = 0, selEnd = 0;
    RECT rect{};
};
bool FocusedEdit(EditFocus* out);
// Menu bar state for drawing by a backend.
struct MenuBarItem {
    std::string text;  // with '&'
    UINT id;           // 0 for popups and separators
    bool separator, grayed;
    std::vector<MenuBarItem> items;
};
std::vector<MenuBarItem> MenuBar();
}  // namespace wm
