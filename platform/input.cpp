// Input from the backends: the mouse waits in the queue to be routed (message.cpp), keys
// and text go to the focus of the active window, Enter, Escape and Tab work the dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include "wm_input.h"
#include "wm_internal.h"

using namespace wm_detail;

namespace wm {

void InputMouse(Mouse kind, int x, int y) {
    UINT msg = kind == Mouse::Press ? WM_LBUTTONDOWN : kind == Mouse::Move ? WM_MOUSEMOVE : WM_LBUTTONUP;
    // Routed only when it is taken out of the queue (RoutePointer).
    Post(nullptr, msg, 0, MAKELPARAM(x, y));
}

void InputKey(WPARAM key) {
    WindowRec* top = ActiveTop();
    if (!top) return;
    WindowRec* focus = Live(S().focus);
    HWND target = focus && TopLevelOf(focus) == top ? focus->handle : top->handle;
    // Dialogs: Enter and Escape are the standard commands, Tab moves the focus.
    if (top->handle != S().main && (key == VK_RETURN || key == VK_ESCAPE)) {
        Post(top->handle, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        return;
    }
    if (top->handle != S().main && key == VK_TAB) {
        std::vector<HWND> stops;
        for (WindowRec* c : top->children)
            if (!c->destroyed && c->visible && (c->style & WS_TABSTOP)) stops.push_back(c->handle);
        if (!stops.empty()) {
            auto it = std::find(stops.begin(), stops.end(), S().focus);
            FocusControl(it == stops.end() || ++it == stops.end() ? stops.front() : *it);
        }
        return;
    }
    Post(target, WM_KEYDOWN, key, 0);
    Post(target, WM_KEYUP, key, 0);
}

void InputText(const std::string& text) {
    WindowRec* top = ActiveTop();
    if (!top) return;
    WindowRec* focus = Live(S().focus);
    HWND target = focus && TopLevelOf(focus) == top ? focus->handle : top->handle;
    for (unsigned char c : text) Post(target, WM_CHAR, c, 0);
}

void InputFocus(bool active, bool byClick) {
    if (S().appActive == active) return;
    S().appActive = active;
    WindowRec* top = ActiveTop();
    if (top) Activate(top->handle, active ? (byClick ? WA_CLICKACTIVE : WA_ACTIVE) : WA_INACTIVE);
}

void InputClose() { DestroyWindow(S().main); }

void InputMenuCommand(UINT id) {
    WindowRec* m = MenuOwner();
    if (!m) return;
    MenuItemState* item = FindItem(m->menu->items, id);
    if (!item || item->grayed) return;
    Post(m->handle, WM_COMMAND, id, 0);
}

void InputSysCommand(WPARAM command) {
    if (Live(S().main)) Post(S().main, WM_SYSCOMMAND, command, 0);
}

bool MouseCaptured() { return Live(S().capture) != nullptr; }

}  // namespace wm
