// The main window's menu: its items from the template, greyed or not, and the bar the
// backends draw from them.
#include <memory>
#include <string>
#include <vector>

#include "wm_input.h"
#include "resource_data.h"
#include "wm_internal.h"

namespace wm_detail {

namespace {

// A null text in the template marks a separator. Popups are copied by recursion, so greying an
// item later changes this copy and not the template.
MenuItemState FromTemplate(const MenuItemRec& r) {
    MenuItemState m;
    m.separator = r.text == nullptr;
    m.text = r.text ? r.text : "";
    m.id = UINT(r.id);
    m.grayed = r.grayed;
    for (int i = 0; i < r.popupCount; ++i) m.items.push_back(FromTemplate(r.popup[i]));
    return m;
}

// A menu is valid while the window that owns it lives.
MenuRec* LiveMenu(HMENU menu) {
    // The handle is only compared with the menus of known windows, never followed, so a stale one
    // gives nullptr.
    if (!menu) return nullptr;
    for (const auto& [h, w] : S().windows)
        if (w->menu.get() == menu && !w->destroyed) return menu;
    return nullptr;
}

}  // namespace

// Searches depth first in menu order, so the first of two equal ids wins. Separators and popup
// headings never match. The pointer leads into the vectors and is good only until they change.
MenuItemState* FindItem(std::vector<MenuItemState>& items, UINT id) {
    for (MenuItemState& m : items) {
        if (!m.separator && m.items.empty() && m.id == id) return &m;
        if (MenuItemState* f = FindItem(m.items, id)) return f;
    }
    return nullptr;
}

std::unique_ptr<MenuRec> LoadMenuByName(const std::string& name) {
    const MenuTemplateRec* t = FindMenuTemplate(name.c_str());
    if (!t) return nullptr;
    auto m = std::make_unique<MenuRec>();
    for (int i = 0; i < t->itemCount; ++i) m->items.push_back(FromTemplate(t->items[i]));
    return m;
}

// Null when the main window is gone, disabled, without a menu or not the active top window.
// MenuBarEnabled and InputMenuCommand both ask here, so a dialog blocks the bar and its commands
// together.
WindowRec* MenuOwner() {
    WindowRec* m = Live(S().main);
    if (!m || !m->menu || m->disabled || ActiveTop() != m) return nullptr;
    return m;
}

}  // namespace wm_detail

using namespace wm_detail;

HMENU GetMenu(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    return w ? w->menu.get() : nullptr;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuRec* m = LiveMenu(menu);
    if (!m) return -1;
    MenuItemState* item = FindItem(m->items, id);
    if (!item) return -1;
    // The result is the earlier state, MF_GRAYED or MF_ENABLED; -1 means no such menu or item.
    BOOL was = item->grayed ? MF_GRAYED : MF_ENABLED;
    // MF_DISABLED greys too, as an item has just one flag for both.
    item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (WindowRec* main = Live(S().main); main && main->image) main->image->changed = true;  // the bar is redrawn
    return was;
}

namespace wm {

bool MenuBarEnabled() { return MenuOwner() != nullptr; }

namespace {
// Copies the whole tree by value, so a backend holds no pointers into the window's menu.
MenuBarItem ToBar(const MenuItemState& m) {
    MenuBarItem b{m.text, m.id, m.separator, m.grayed, {}};
    for (const MenuItemState& c : m.items) b.items.push_back(ToBar(c));
    return b;
}
}  // namespace

// Does not go through MenuOwner, so the items are still there to draw while a dialog has the bar
// disabled.
std::vector<MenuBarItem> MenuBar() {
    std::vector<MenuBarItem> out;
    if (WindowRec* m = Live(S().main); m && m->menu)
        for (const MenuItemState& item : m->menu->items) out.push_back(ToBar(item));
    return out;
}

}  // namespace wm
