// The one narrow interface behind which the SDL and headless backends differ: the clock,
// waiting for input, showing the images, sound, and help.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gdi_internal.h"

struct Backend {
    virtual ~Backend() = default;

    // Milliseconds since the program started.
    virtual uint64_t Now() = 0;
    // Blocks until input has been handed to the window manager (wm::Input...) or the
    // clock reaches the deadline (UINT64_MAX: no deadline).
    virtual void Wait(uint64_t deadline) = 0;
    // Shows the composited client image (main window with its dialogs on top) and the
    // menu bar state. Called only when something changed.
    virtual void Present() = 0;
    // The splash picture drawn on the screen before the main window exists.
    virtual void ShowSplash(const Surface& screen, RECT area) = 0;
    virtual void HideSplash() = 0;
    virtual void Minimize() = 0;

    // name: the resource the wave came from, for the log.
    virtual void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) = 0;
    virtual void StopSound() = 0;
    // The soundtrack: one song at a time, by the path ResolveGameFile gave for its name.
    // OpenSong is false when the file is missing or is not a song; a song that cannot be
    // played after all is silence. A play that reaches its end calls wm::InputSongEnded
    // with its number.
    virtual bool OpenSong(const std::string& file) = 0;
    virtual void PlaySong(uint32_t play) = 0;
    virtual void CloseSong() = 0;
    // Every soundtrack command with its result, for the log.
    virtual void TraceMci(const std::string& command, uint32_t result) = 0;
    // file: the path ResolveGameFile gave for the help file's name.
    virtual void Help(const std::string& file, uint32_t context) = 0;
};

void SetBackend(Backend* backend);
// Why the synthesiser could not play the file ("is missing", "is cut short" ...), or empty
// when it can.
std::string SongProblem(const std::string& file);
// True when the file is a Standard MIDI File the synthesiser plays.
bool LooksLikeSong(const std::string& file);
// An instrument a song selects on one of its channels (0 to 15): bank 128 holds the drum kits
// of channel 10.
struct SongInstrument {
    int bank, program, channel;
    bool operator==(const SongInstrument&) const = default;
};
// The instruments of a Standard MIDI File's bytes, each once, in the order they are chosen;
// the first for a channel is the one it starts with.
std::vector<SongInstrument> SongInstruments(const std::string& bytes);
Backend& CurrentBackend();

// What the backends call into: input in client pixels of the main window.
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
