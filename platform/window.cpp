// Window records and classes: the window tree, creation and destruction, capture, focus
// and activation. The other concerns of the window manager each have their own file
// (message.cpp, timer.cpp, paint.cpp, dialog.cpp, menu.cpp, input.cpp).
#include "window.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backend.h"
#include "wm_input.h"
#include "wm_internal.h"

namespace wm_detail {

// The one state that all the window manager's functions share. It is built on the first call, so
// it is ready however early that call comes.
State& S() {
    static State s;
    return s;
}

// Also finds a window that is destroyed but not yet freed. The pointer holds only until Free
// erases the record, so code that sends a message looks the handle up again afterwards.
WindowRec* Find(HWND h) {
    if (!h) return nullptr;
    auto it = S().windows.find(h);
    return it == S().windows.end() ? nullptr : it->second.get();
}

// A window whose WM_DESTROY is still being handled counts as live: dying is set by then, destroyed
// is not.
WindowRec* Live(HWND h) {
    WindowRec* w = Find(h);
    return w && !w->destroyed ? w : nullptr;
}

bool SameName(const std::string& a, const char* b) {
    if (!b) return false;
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

const ClassRec* FindClass(const char* name) {
    // A class the program registers comes before a built-in one of the same name.
    const ClassRec* builtIn = nullptr;
    for (const ClassRec& c : S().classes)
        if (SameName(c.name, name)) {
            // A registered class ends the search at once; a built-in one is only remembered, so
            // the order in the list does not matter.
            if (!c.builtIn) return &c;
            builtIn = &c;
        }
    return builtIn;
}

namespace {
LRESULT StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
}  // namespace

// Called by both RegisterClass and CreateWindow, so the built-in classes exist whichever the
// program calls first.
void RegisterBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* name : {"Static", "Button", "Edit"}) {
        ClassRec c;
        c.wc.lpfnWndProc = SameName(name, "Edit") ? EditProc : StaticProc;
        c.name = name;
        c.builtIn = true;
        S().classes.push_back(c);
    }
}

// Climbs from child to parent. A top-level window yields itself; null comes back when a parent's
// record is gone.
WindowRec* TopLevelOf(WindowRec* w) {
    while (w && w->child) w = Find(w->parent);
    return w;
}

// Adds up the offsets below the top-level window, whose own position is left out: a control at
// (10, 20) in a child at (5, 5) gives (15, 25).
POINT OriginInTop(WindowRec* w) {
    POINT p;
    while (w && w->child) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        w = Find(w->parent);
    }
    return p;
}

// The main window is the origin whatever its rect says; other top-level windows lie where their
// rect puts them.
POINT TopPosition(const WindowRec* top) {
    if (!top || top->handle == S().main) return {};
    POINT p{top->rect.left, top->rect.top};
    return p;
}

RECT ClientRect(const WindowRec* w) { return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; }

WindowRec* ActiveTop() {
    // New windows are appended to the list, so walking it backwards meets the newest first.
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it)
        if (!(*it)->destroyed && (*it)->visible) return *it;
    return nullptr;
}

void Activate(HWND top, WORD state) {
    if (Live(top)) SendMessage(top, WM_ACTIVATE, state, 0);
}

// Builds the record and links it into the map and the tree before WM_CREATE goes out, so the
// handler can already use its handle.
HWND MakeWindow(const ClassRec* cls, const char* title, DWORD style, RECT rect, HWND parent, bool child, int id,
                HINSTANCE inst, void* param, const std::string& menuName) {
    WindowRec* parentRec = child ? Live(parent) : nullptr;
    if (child && !parentRec) return nullptr;
    auto w = std::make_unique<WindowRec>();
    // Handles count up and are never reused.
    HWND h = reinterpret_cast<HWND>(++S().lastHandle);
    w->handle = h;
    w->className = cls->name;
    w->proc = cls->wc.lpfnWndProc;
    w->background = cls->wc.hbrBackground;
    w->style = style;
    w->parent = parent;
    w->child = child;
    w->id = id;
    w->rect = rect;
    w->text = title ? title : "";
    w->instance = inst;
    w->visible = (style & WS_VISIBLE) != 0;
    // Only a top-level window gets an image, sized from its rect: left 10 and right 110 make it
    // 100 wide.
    if (!child) w->image = std::make_unique<Surface>(rect.right - rect.left, rect.bottom - rect.top, 0);
    if (!menuName.empty()) w->menu = LoadMenuByName(menuName);
    // The map owns the record; the tree holds plain pointers to it, which must be taken out before
    // the record is freed.
    WindowRec* rec = w.get();
    S().windows.emplace(h, std::move(w));
    if (child) parentRec->children.push_back(rec);
    else S().topLevels.push_back(rec);
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    cs.lpszName = title;
    cs.lpszClass = cls->name.c_str();
    // A handler that answers -1 refuses the window, which is then taken down the usual way,
    // WM_DESTROY included.
    if (SendMessage(h, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    // Looked up again, since the WM_CREATE handler may have destroyed the window.
    if (WindowRec* r = Live(h)) Invalidate(r, ClientRect(r));
    return h;
}

namespace {

// WM_DESTROY to the window and its children, and everything of theirs the window manager
// holds besides the records: timers, capture, focus, queued messages.
void DestroyTree(WindowRec* w) {
    // Stops a second pass when a WM_DESTROY handler destroys the same window again.
    if (w->destroyed || w->dying) return;
    w->dying = true;
    const HWND h = w->handle;
    // Handles, not pointers: a child's handler may destroy its siblings, which changes the
    // children list and frees records. Each is looked up just before its turn.
    std::vector<HWND> kids;
    for (WindowRec* c : w->children) kids.push_back(c->handle);
    for (HWND c : kids)
        if (WindowRec* r = Find(c)) DestroyTree(r);
    SendMessage(h, WM_DESTROY, 0, 0);
    if (!(w = Find(h))) return;
    // Set only after the handler has run, so that calls made in it still find the window. The
    // clearing below also comes after it, and so catches timers and messages the handler added.
    w->destroyed = true;
    auto& t = S().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == h; }), t.end());
    if (S().capture == h) S().capture = nullptr;
    // The focus is dropped without a WM_KILLFOCUS.
    if (S().focus == h) S().focus = nullptr;
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == h; }), q.end());
}

// Frees the records of a destroyed window and its children, with their images and menus.
void Free(WindowRec* w) {
    // Children go first, while the list in this record can still be read; the erase at the end
    // deletes w itself.
    for (WindowRec* c : w->children) Free(c);
    gdi::DetachWindow(w->handle, w->image.get());
    S().windows.erase(w->handle);
}

}  // namespace
}  // namespace wm_detail

using namespace wm_detail;

BOOL RegisterClass(const WNDCLASS* wc) {
    RegisterBuiltIns();
    if (!wc || !wc->lpszClassName) return FALSE;
    // A name already registered is refused, whatever its case. A built-in name may be taken, and
    // FindClass then prefers the new class.
    for (const ClassRec& c : S().classes)
        if (!c.builtIn && SameName(c.name, wc->lpszClassName)) return FALSE;
    ClassRec c;
    c.wc = *wc;
    c.name = wc->lpszClassName;
    c.menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
    c.builtIn = false;
    S().classes.push_back(c);
    return TRUE;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param) {
    RegisterBuiltIns();
    const ClassRec* cls = FindClass(className);
    if (!cls) return nullptr;
    // WS_CHILD without a parent makes a top-level window.
    bool child = (style & WS_CHILD) != 0 && parent;
    // For a child the menu argument carries its id; a top-level window takes its menu from the
    // class instead. The size becomes edges: x 10 and w 80 give right 90.
    HWND hw = MakeWindow(cls, title, style, RECT{x, y, x + w, y + h}, parent, child, child ? int(intptr_t(menu)) : 0,
                         inst, param, child ? std::string() : cls->menuName);
    return hw;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    if (!w || w->dying) return FALSE;
    DestroyTree(w);
    // The handlers have run by now, so the record is looked up afresh before it is unlinked.
    if (!(w = Find(hWnd))) return TRUE;
    if (!w->child) {
        auto& t = S().topLevels;
        t.erase(std::remove(t.begin(), t.end(), w), t.end());
        // What it covered shows again.
        for (WindowRec* o : t)
            if (!o->destroyed) Invalidate(o, ClientRect(o));
    } else if (WindowRec* p = Find(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w), c.end());
        // The child's rect is in its parent's client coordinates, so it marks just the area
        // uncovered.
        Invalidate(p, w->rect);
    }
    if (hWnd == S().main) S().main = nullptr;
    // Last, because the steps above still read the record.
    Free(w);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRec* w = Live(hWnd);
    if (!w) return FALSE;
    bool was = w->visible;
    if (hWnd == S().main && nCmdShow != SW_HIDE) CurrentBackend().HideSplash();
    if (nCmdShow == SW_HIDE) {
        w->visible = false;
    } else {
        w->visible = true;
        if (nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE) {
            w->minimized = true;
            if (hWnd == S().main) CurrentBackend().Minimize();
        }
        Invalidate(w, ClientRect(w));
    }
    return was ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    return w && w->minimized ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    // A top-level window made with a parent reports it too, as long as that one lives.
    return w && Live(w->parent) ? w->parent : nullptr;
}

WORD GetWindowWord(HWND hWnd, int index) {
    WindowRec* w = Live(hWnd);
    if (!w) return 0;
    if (index == GWW_ID) return WORD(w->id);
    return 0;
}

HINSTANCE GetWindowInstance(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    return w ? w->instance : nullptr;
}

HWND GetDlgItem(HWND hDlg, int id) {
    WindowRec* d = Live(hDlg);
    if (!d) return nullptr;
    // Looks at direct children only; of several with the same id the first created wins.
    for (WindowRec* c : d->children)
        if (!c->destroyed && c->id == id) return c->handle;
    return nullptr;
}

BOOL GetClientRect(HWND hWnd, RECT* rc) {
    WindowRec* w = Live(hWnd);
    if (!w || !rc) return FALSE;
    *rc = ClientRect(w);
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    HWND old = S().capture;
    // A null or dead handle releases the capture.
    S().capture = Live(hWnd) ? hWnd : nullptr;
    return old;
}

BOOL ReleaseCapture() {
    S().capture = nullptr;
    return TRUE;
}

HWND SetFocus(HWND hWnd) {
    HWND old = S().focus;
    if (old == hWnd) return old;
    // The old window hears of its loss while GetFocus still names it. The new one is checked only
    // afterwards, as this handler may destroy it.
    if (Live(old)) SendMessage(old, WM_KILLFOCUS, WPARAM(0), 0);
    S().focus = Live(hWnd) ? hWnd : nullptr;
    if (S().focus) SendMessage(hWnd, WM_SETFOCUS, 0, 0);
    return old;
}

HWND GetFocus() { return S().focus; }

namespace wm {

HWND MainWindow() { return S().main; }

// Counts records, children included, until they are freed.
int LiveWindows() { return int(S().windows.size()); }

}  // namespace wm

namespace wm_detail {

void ResetWindowManager() {
    // Newest first, as the program closes its dialogs before the main window.
    std::vector<HWND> tops;
    // Handles are copied because DestroyWindow edits the list. One that a handler has already
    // destroyed is simply refused.
    for (const WindowRec* w : S().topLevels) tops.push_back(w->handle);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
    // Cleared after the windows, so nothing their WM_DESTROY handlers queued is left. Registered
    // classes and the handle counter stay as they are.
    S().timers.clear();
    S().queue.clear();
    S().capture = S().focus = nullptr;
    S().quit = false;
    S().quitCode = 0;
    S().appActive = true;
}

}  // namespace wm_detail
