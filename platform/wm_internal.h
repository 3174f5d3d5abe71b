// What the window manager's files share: the window records, the classes, the timers, the
// message queue and the geometry of the window tree. Not for game code.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi_internal.h"
#include "types.h"
#include "window.h"

struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool separator = false, grayed = false;
    std::vector<MenuItemState> items;
};
struct MenuRec {
    std::vector<MenuItemState> items;
};

namespace wm_detail {

// Only the window manager sees a window's record; everyone else holds its handle. Code that
// may run a window procedure keeps handles, not records: the procedure may destroy windows.
struct WindowRec {
    HWND handle = nullptr;
    std::string className;
    WindowProc proc = nullptr;
    HBRUSH background = nullptr;
    DWORD style = 0;
    HWND parent = nullptr;  // for children; the owner for popups, which may go first
    bool child = false;
    std::vector<WindowRec*> children;  // freed with their parent
    int id = 0;
    RECT rect;  // children: in the parent's client pixels; top-levels: in the main window's client pixels
    std::string text;
    std::string dialogName;  // the template it was made from
    HINSTANCE instance = nullptr;
    std::unique_ptr<Surface> image;  // top-level windows only
    bool visible = false;
    bool dying = false;      // DestroyWindow has begun on it
    bool destroyed = false;  // it has had WM_DESTROY; the record is freed right after
    bool invalid = false;
    RECT invalidRect;
    bool dialogEnded = false;
    int dialogResult = 0;
    bool minimized = false;
    int disabled = 0;  // modal dialogs it owns that are open: it takes no input, its menu stays shut
    std::unique_ptr<MenuRec> menu;
};

struct ClassRec {
    WNDCLASS wc;
    std::string name, menuName;
    bool builtIn;
};

struct Timer {
    HWND window;
    UINT id;
    UINT interval;
    uint64_t due;
    uint64_t order;  // ties fire in the order they were set
};

struct State {
    std::vector<ClassRec> classes;
    std::unordered_map<HWND, std::unique_ptr<WindowRec>> windows;
    uintptr_t lastHandle = 0;
    std::vector<WindowRec*> topLevels;  // z-order, bottom first
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    uint64_t timerOrder = 0;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND main = nullptr;
    bool quit = false;
    int quitCode = 0;
    bool appActive = true;
    Surface screen{640, 480, 0};
};

State& S();

// ---- Records and classes (window.cpp) ----

// The record behind a handle, also while its WM_DESTROY runs; null once it is freed.
WindowRec* Find(HWND h);
// The record of a window that is alive.
WindowRec* Live(HWND h);
bool SameName(const std::string& a, const char* b);  // class and template names ignore case
void RegisterBuiltIns();
const ClassRec* FindClass(const char* name);
HWND MakeWindow(const ClassRec* cls, const char* title, DWORD style, RECT rect, HWND parent, bool child, int id,
                HINSTANCE inst, void* param, const std::string& menuName);
WindowRec* TopLevelOf(WindowRec* w);
// The window's client origin in its top-level image.
POINT OriginInTop(WindowRec* w);
// The top-level's position in the main window's client pixels.
POINT TopPosition(const WindowRec* top);
RECT ClientRect(const WindowRec* w);
// The window in which input may arrive: the topmost top-level (a modal dialog shuts out
// its owner).
WindowRec* ActiveTop();
void Activate(HWND top, WORD state);

// ---- Rectangles and painting (paint.cpp) ----

RECT Intersect(RECT a, RECT b);
bool Empty(const RECT& r);
void Invalidate(WindowRec* w, RECT rc);
// Windows in paint order: each top-level bottom to top, parents before children.
void PaintOrder(WindowRec* w, std::vector<WindowRec*>& out);
HWND NextToPaint();
// Hands the images to the backend when any of them changed.
void Present();

// ---- Messages (message.cpp) ----

void Post(HWND w, UINT m, WPARAM wp, LPARAM lp);

// ---- Timers (timer.cpp) ----

const Timer* NextTimer();

// ---- Dialogs (dialog.cpp) ----

// Where the dialog keyboard puts the focus in an edit field, all its text is selected.
void FocusControl(HWND w);

// ---- The menu (menu.cpp) ----

std::unique_ptr<MenuRec> LoadMenuByName(const std::string& name);
MenuItemState* FindItem(std::vector<MenuItemState>& items, UINT id);
// The main window's menu opens and takes commands only while the main window takes input.
WindowRec* MenuOwner();

// ---- For tests (window.cpp) ----

// Every window destroyed (each hears WM_DESTROY and takes its timers and messages along), the
// queue emptied, and capture, focus, quit and activation as at start, so that no test begins
// where the one before it stopped. Registered classes stay, as in one run of the program.
void ResetWindowManager();

}  // namespace wm_detail

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);  // edit.cpp
