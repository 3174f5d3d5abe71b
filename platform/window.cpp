// The window manager: classes, the window tree, the message queue, timers, painting,
// capture, activation, dialogs from templates and the menu.
#include "window.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend.h"
#include "file.h"
#include "gdi.h"
#include "gdi_internal.h"
#include "resource_data.h"
#include "startup_report.h"
#include "timing.h"

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);  // edit.cpp

struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool separator = false, grayed = false;
    std::vector<MenuItemState> items;
};
struct MenuRec {
    std::vector<MenuItemState> items;
};

namespace {

// Only this file sees a window's record; everyone else holds its handle. Code that may
// run a window procedure keeps handles, not records: the procedure may destroy windows.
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

State& S() {
    static State s;
    return s;
}

// The record behind a handle, also while its WM_DESTROY runs; null once it is freed.
WindowRec* Find(HWND h) {
    if (!h) return nullptr;
    auto it = S().windows.find(h);
    return it == S().windows.end() ? nullptr : it->second.get();
}

// The record of a window that is alive.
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
            if (!c.builtIn) return &c;
            builtIn = &c;
        }
    return builtIn;
}

LRESULT StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// Where the dialog keyboard puts the focus in an edit field, all its text is selected.
void FocusControl(HWND w) {
    SetFocus(w);
    WindowRec* r = Live(w);
    if (r && SameName(r->className, "Edit")) SendMessage(w, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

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

WindowRec* TopLevelOf(WindowRec* w) {
    while (w && w->child) w = Find(w->parent);
    return w;
}

// The window's client origin in its top-level image.
POINT OriginInTop(WindowRec* w) {
    POINT p;
    while (w && w->child) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        w = Find(w->parent);
    }
    return p;
}

// The top-level's position in the main window's client pixels.
POINT TopPosition(const WindowRec* top) {
    if (!top || top->handle == S().main) return {};
    POINT p{top->rect.left, top->rect.top};
    return p;
}

RECT Intersect(RECT a, RECT b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(RECT a, RECT b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT ClientRect(const WindowRec* w) { return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; }

void Invalidate(WindowRec* w, RECT rc) {
    rc = Intersect(rc, ClientRect(w));
    if (Empty(rc)) return;
    w->invalid = true;
    w->invalidRect = Union(w->invalidRect, rc);
    // A parent does not clip its children: what it paints over them, they paint again.
    for (WindowRec* c : w->children) {
        RECT cr{rc.left - c->rect.left, rc.top - c->rect.top, rc.right - c->rect.left, rc.bottom - c->rect.top};
        Invalidate(c, cr);
    }
}

// Windows in paint order: each top-level bottom to top, parents before children.
void PaintOrder(WindowRec* w, std::vector<WindowRec*>& out) {
    if (w->destroyed || !w->visible) return;
    out.push_back(w);
    for (WindowRec* c : w->children) PaintOrder(c, out);
}

HWND NextToPaint() {
    std::vector<WindowRec*> order;
    for (WindowRec* t : S().topLevels) PaintOrder(t, order);
    for (WindowRec* w : order)
        if (w->invalid) return w->handle;
    return nullptr;
}

const Timer* NextTimer() {
    const Timer* best = nullptr;
    for (const Timer& t : S().timers)
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
    return best;
}

// The deepest visible window under a point of the main window's client area.
WindowRec* WindowAt(int x, int y, POINT* local) {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) {
        WindowRec* t = *it;
        if (t->destroyed || !t->visible) continue;
        POINT tp = TopPosition(t);
        int lx = x - tp.x, ly = y - tp.y;
        RECT cr = ClientRect(t);
        if (lx < cr.left || ly < cr.top || lx >= cr.right || ly >= cr.bottom) continue;
        WindowRec* w = t;
        for (bool found = true; found;) {
            found = false;
            for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
                WindowRec* ch = *c;
                if (ch->destroyed || !ch->visible) continue;
                if (lx >= ch->rect.left && ly >= ch->rect.top && lx < ch->rect.right && ly < ch->rect.bottom) {
                    lx -= ch->rect.left;
                    ly -= ch->rect.top;
                    w = ch;
                    found = true;
                    break;
                }
            }
        }
        *local = {lx, ly};
        return w;
    }
    return nullptr;
}

// The window in which input may arrive: the topmost top-level (a modal dialog shuts
// out its owner).
WindowRec* ActiveTop() {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it)
        if (!(*it)->destroyed && (*it)->visible) return *it;
    return nullptr;
}

// The main window's menu opens and takes commands only while the main window takes input.
WindowRec* MenuOwner() {
    WindowRec* m = Live(S().main);
    if (!m || !m->menu || m->disabled || ActiveTop() != m) return nullptr;
    return m;
}

void Post(HWND w, UINT m, WPARAM wp, LPARAM lp) { S().queue.push_back(MSG{w, m, wp, lp, DWORD(CurrentBackend().Now())}); }

bool IsPointer(UINT m) { return m == WM_LBUTTONDOWN || m == WM_MOUSEMOVE || m == WM_LBUTTONUP; }

// Mouse input waits in the queue in main-window client pixels, with no window, and finds its
// window only when it is taken out: a press that sets a capture then holds every event that
// came in behind it, however quickly, also those above or beside the window. False when no
// window takes it.
bool RoutePointer(MSG& m) {
    const int x = int16_t(LOWORD(m.lParam)), y = int16_t(HIWORD(m.lParam));
    WindowRec* target = Live(S().capture);
    POINT local;
    if (target) {
        POINT o = OriginInTop(target), tp = TopPosition(TopLevelOf(target));
        local = {x - tp.x - o.x, y - tp.y - o.y};
    } else {
        target = WindowAt(x, y, &local);
        // Input belongs to the active (topmost) window; a modal dialog shuts out its owner.
        WindowRec* top = TopLevelOf(target);
        if (!target || top != ActiveTop() || top->disabled) return false;
    }
    m.hwnd = target->handle;
    m.lParam = MAKELPARAM(local.x, local.y);
    return true;
}

void Activate(HWND top, WORD state) {
    if (Live(top)) SendMessage(top, WM_ACTIVATE, state, 0);
}

MenuItemState FromTemplate(const MenuItemRec& r) {
    MenuItemState m;
    m.separator = r.text == nullptr;
    m.text = r.text ? r.text : "";
    m.id = UINT(r.id);
    m.grayed = r.grayed;
    for (int i = 0; i < r.popupCount; ++i) m.items.push_back(FromTemplate(r.popup[i]));
    return m;
}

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

// A menu is valid while the window that owns it lives.
MenuRec* LiveMenu(HMENU menu) {
    if (!menu) return nullptr;
    for (const auto& [h, w] : S().windows)
        if (w->menu.get() == menu && !w->destroyed) return menu;
    return nullptr;
}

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
    if (!child) w->image = std::make_unique<Surface>(rect.right - rect.left, rect.bottom - rect.top, 0);
    if (!menuName.empty()) w->menu = LoadMenuByName(menuName);
    WindowRec* rec = w.get();
    S().windows.emplace(h, std::move(w));
    if (child)
        parentRec->children.push_back(rec);
    else
        S().topLevels.push_back(rec);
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
    if (SendMessage(h, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (WindowRec* r = Live(h)) Invalidate(r, ClientRect(r));
    return h;
}

// WM_DESTROY to the window and its children, and everything of theirs the window manager
// holds besides the records: timers, capture, focus, queued messages.
void DestroyTree(WindowRec* w) {
    if (w->destroyed || w->dying) return;
    w->dying = true;
    const HWND h = w->handle;
    std::vector<HWND> kids;
    for (WindowRec* c : w->children) kids.push_back(c->handle);
    for (HWND c : kids)
        if (WindowRec* r = Find(c)) DestroyTree(r);
    SendMessage(h, WM_DESTROY, 0, 0);
    if (!(w = Find(h))) return;
    w->destroyed = true;
    auto& t = S().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == h; }), t.end());
    if (S().capture == h) S().capture = nullptr;
    if (S().focus == h) S().focus = nullptr;
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == h; }), q.end());
}

// Frees the records of a destroyed window and its children, with their images and menus.
void Free(WindowRec* w) {
    for (WindowRec* c : w->children) Free(c);
    gdi::DetachWindow(w->handle, w->image.get());
    S().windows.erase(w->handle);
}

void Present() {
    bool changed = false;
    for (WindowRec* t : S().topLevels)
        if (t->image && t->image->changed) changed = true;
    if (changed) {
        CurrentBackend().Present();
        for (WindowRec* t : S().topLevels)
            if (t->image) t->image->changed = false;
    }
}

}  // namespace

// ---- Classes and windows ----

BOOL RegisterClass(const WNDCLASS* wc) {
    RegisterBuiltIns();
    if (!wc || !wc->lpszClassName) return FALSE;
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
    bool child = (style & WS_CHILD) != 0 && parent;
    HWND hw = MakeWindow(cls, title, style, RECT{x, y, x + w, y + h}, parent, child, child ? int(intptr_t(menu)) : 0,
                         inst, param, child ? std::string() : cls->menuName);
    return hw;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    if (!w || w->dying) return FALSE;
    DestroyTree(w);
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
        Invalidate(p, w->rect);
    }
    if (hWnd == S().main) S().main = nullptr;
    Free(w);
    return TRUE;
}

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

BOOL UpdateWindow(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    if (!w) return FALSE;
    std::vector<WindowRec*> order;
    PaintOrder(TopLevelOf(w), order);
    std::vector<HWND> handles;
    for (WindowRec* o : order) handles.push_back(o->handle);
    for (HWND h : handles)
        if (WindowRec* o = Live(h); o && o->invalid) SendMessage(h, WM_PAINT, 0, 0);
    startup::Mark("paint");
    Present();
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Live(hWnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    return w && w->minimized ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    WindowRec* w = Live(hWnd);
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

BOOL InvalidateRect(HWND hWnd, const RECT* rc, BOOL) {
    WindowRec* w = Live(hWnd);
    if (!w) return FALSE;
    Invalidate(w, rc ? *rc : ClientRect(w));
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    HWND old = S().capture;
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
    if (Live(old)) SendMessage(old, WM_KILLFOCUS, WPARAM(0), 0);
    S().focus = Live(hWnd) ? hWnd : nullptr;
    if (S().focus) SendMessage(hWnd, WM_SETFOCUS, 0, 0);
    return old;
}

HWND GetFocus() { return S().focus; }

// ---- Messages ----

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRec* w = msg == WM_DESTROY ? Find(hWnd) : Live(hWnd);
    if (!w || !w->proc) return 0;
    return w->proc(hWnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !Live(hWnd)) return FALSE;
    Post(hWnd, msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int code) {
    S().quit = true;
    S().quitCode = code;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    for (;;) {
        while (!S().queue.empty()) {
            *msg = S().queue.front();
            S().queue.pop_front();
            if (!msg->hwnd && IsPointer(msg->message) && !RoutePointer(*msg)) continue;
            return TRUE;
        }
        if (S().quit) {
            *msg = MSG{nullptr, WM_QUIT, WPARAM(S().quitCode), 0, DWORD(CurrentBackend().Now())};
            return FALSE;
        }
        if (HWND w = NextToPaint()) {
            *msg = MSG{w, WM_PAINT, 0, 0, DWORD(CurrentBackend().Now())};
            return TRUE;
        }
        Present();
        const Timer* t = NextTimer();
        uint64_t now = CurrentBackend().Now();
        if (t && t->due <= now) {
            Timer& due = const_cast<Timer&>(*t);
            *msg = MSG{due.window, WM_TIMER, due.id, 0, DWORD(now)};
            due.due = now + std::max<uint64_t>(due.interval, kClockTickMs);
            return TRUE;
        }
        CurrentBackend().Wait(t ? t->due : UINT64_MAX);
    }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg->hwnd) return 0;
    if (msg->message == WM_TIMER) {
        // A timer killed after its message was made does not tick.
        bool live = false;
        for (const Timer& t : S().timers)
            if (t.window == msg->hwnd && t.id == msg->wParam) live = true;
        if (!live) return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRec* w = Find(hWnd);
    if (!w) return 0;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                w->minimized = true;
                if (hWnd == S().main) CurrentBackend().Minimize();
            } else if ((wParam & 0xFFF0) == SC_RESTORE) {
                w->minimized = false;
            } else if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessage(hWnd, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_SETTEXT:
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            return TRUE;
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            size_t n = std::min(w->text.size(), size_t(wParam) - 1);
            std::copy(w->text.begin(), w->text.begin() + n, reinterpret_cast<char*>(lParam));
            reinterpret_cast<char*>(lParam)[n] = 0;
            return LRESULT(n);
        }
        default:
            return 0;
    }
}

// ---- Timers ----

// BRACKLE_TRACE=1 logs the timers with the effects, to time a session in the real window.
static bool Tracing() {
    static const bool on = [] {
        const char* v = std::getenv("BRACKLE_TRACE");
        return v && *v == '1';
    }();
    return on;
}

UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, void*) {
    if (!Live(hWnd)) return 0;
    if (Tracing()) std::fprintf(stderr, "t=%llu timer %u set %u\n", (unsigned long long)CurrentBackend().Now(), id, elapseMs);
    uint64_t due = CurrentBackend().Now() + std::max<uint64_t>(elapseMs, kClockTickMs);
    for (Timer& t : S().timers)
        if (t.window == hWnd && t.id == id) {
            t.interval = elapseMs;
            t.due = due;
            t.order = S().timerOrder++;
            return id;
        }
    S().timers.push_back(Timer{hWnd, id, elapseMs, due, S().timerOrder++});
    return id;
}

BOOL KillTimer(HWND hWnd, UINT id) {
    auto& t = S().timers;
    auto it = std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == hWnd && x.id == id; });
    bool found = it != t.end();
    t.erase(it, t.end());
    if (found && Tracing()) std::fprintf(stderr, "t=%llu timer %u killed\n", (unsigned long long)CurrentBackend().Now(), id);
    return found ? TRUE : FALSE;
}

// ---- Painting ----

HDC GetDC(HWND hWnd) {
    if (!hWnd) return gdi::MakeWindowDC(nullptr, &S().screen, 0, 0, RECT{0, 0, S().screen.w, S().screen.h});
    WindowRec* w = Live(hWnd);
    if (!w) return nullptr;
    WindowRec* top = TopLevelOf(w);
    if (!top || !top->image) return nullptr;
    POINT o = OriginInTop(w);
    RECT cr = ClientRect(w);
    RECT clip{o.x, o.y, o.x + cr.right, o.y + cr.bottom};
    clip = Intersect(clip, RECT{0, 0, top->image->w, top->image->h});
    return gdi::MakeWindowDC(hWnd, top->image.get(), o.x, o.y, clip);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    // What was drawn straight onto the screen is the splash: the backend shows all of it,
    // whatever its colours.
    RECT splash{};
    if (!hWnd && gdi_detail::ValidDC(hDC) && hDC->surface == &S().screen) splash = gdi::DrawnArea(hDC);
    if (hDC) gdi::FreeWindowDC(hDC);
    if (!Empty(splash)) {
        S().screen.changed = false;
        CurrentBackend().ShowSplash(S().screen, splash);
    }
    return 1;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps) {
    WindowRec* w = Live(hWnd);
    HDC dc = w ? GetDC(hWnd) : nullptr;
    RECT rc = w && w->invalid ? w->invalidRect : RECT{};
    if (w) {
        w->invalid = false;
        w->invalidRect = RECT{};
    }
    if (dc && w->background && !Empty(rc)) gdi::Fill(dc, rc, w->background);
    if (ps) {
        ps->hdc = dc;
        ps->fErase = FALSE;
        ps->rcPaint = rc;
    }
    return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) ReleaseDC(hWnd, ps->hdc);
    return TRUE;
}

// ---- Dialogs ----

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }

namespace {

HWND CreateFromTemplate(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    RegisterBuiltIns();
    const DialogTemplateRec* t = FindDialogTemplate(templateName);
    if (!t) return nullptr;
    const ClassRec* cls = FindClass(t->className && *t->className ? t->className : "Static");
    if (!cls) return nullptr;
    ClassRec own = *cls;
    if (dlgProc && !(t->className && *t->className)) own.wc.lpfnWndProc = reinterpret_cast<WindowProc>(dlgProc);
    // Two pixels per dialog unit. A dialog's place is relative to its owner's client area.
    RECT r{t->x * 2, t->y * 2, t->x * 2 + t->cx * 2, t->y * 2 + t->cy * 2};
    if (WindowRec* o = Live(owner)) {
        POINT op = TopPosition(TopLevelOf(o));
        r.left += op.x, r.right += op.x, r.top += op.y, r.bottom += op.y;
    }
    bool isMain = !owner && !S().main;
    if (isMain) r = RECT{0, 0, t->cx * 2, t->cy * 2};
    std::string menuName = t->menuName && *t->menuName ? t->menuName : own.menuName;
    if (isMain) startup::Mark("font-brush-classes");
    HWND dlg = MakeWindow(&own, t->caption, t->style & ~WS_VISIBLE, r, owner, false, 0, inst, nullptr, menuName);
    if (isMain) startup::Mark("wm-create");
    if (!Live(dlg)) return nullptr;
    Live(dlg)->dialogName = t->name;
    if (isMain) S().main = dlg;
    HWND firstTab = nullptr;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemRec& it = t->items[i];
        const ClassRec* ic = FindClass(it.className);
        if (!ic) continue;
        RECT ir{it.x * 2, it.y * 2, it.x * 2 + it.cx * 2, it.y * 2 + it.cy * 2};
        HWND c = MakeWindow(ic, it.text, it.style | WS_CHILD, ir, dlg, true, it.id, inst, nullptr, "");
        WindowRec* cr = Live(c);
        if (cr && !firstTab && (it.style & WS_TABSTOP) && SameName(cr->className, "Edit")) firstTab = c;
    }
    if (SendMessage(dlg, WM_INITDIALOG, 0, 0) && firstTab) FocusControl(firstTab);
    WindowRec* d = Live(dlg);
    if (d && (t->style & WS_VISIBLE)) {
        d->visible = true;
        Invalidate(d, ClientRect(d));
    }
    return dlg;
}

}  // namespace

HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    return CreateFromTemplate(inst, templateName, owner, dlgProc);
}

int DialogBox(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    WindowRec* b = ActiveTop();
    HWND below = b ? b->handle : nullptr;
    if (below) Activate(below, WA_INACTIVE);
    // The owner is disabled while its dialog is up: no input, and its menu stays shut.
    WindowRec* o = TopLevelOf(Live(owner));
    HWND ownerTop = o ? o->handle : nullptr;
    if (o) ++o->disabled;
    auto enableOwner = [&] {
        if (WindowRec* r = Live(ownerTop)) --r->disabled;
    };
    HWND dlg = CreateFromTemplate(inst, templateName, owner, dlgProc);
    if (!Live(dlg)) {
        enableOwner();
        if (below) Activate(below, WA_ACTIVE);
        return -1;
    }
    Live(dlg)->visible = true;
    Activate(dlg, WA_ACTIVE);
    MSG msg;
    int result = 0;
    for (;;) {
        WindowRec* d = Live(dlg);
        if (!d) break;
        result = d->dialogResult;
        if (d->dialogEnded || S().quit) break;
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        DispatchMessage(&msg);
    }
    DestroyWindow(dlg);
    enableOwner();
    if (Live(below)) Activate(below, WA_ACTIVE);
    return result;
}

BOOL EndDialog(HWND hDlg, int result) {
    WindowRec* d = Live(hDlg);
    if (!d) return FALSE;
    d->dialogEnded = true;
    d->dialogResult = result;
    return TRUE;
}

// ---- Menu ----

HMENU GetMenu(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    return w ? w->menu.get() : nullptr;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuRec* m = LiveMenu(menu);
    if (!m) return -1;
    MenuItemState* item = FindItem(m->items, id);
    if (!item) return -1;
    BOOL was = item->grayed ? MF_GRAYED : MF_ENABLED;
    item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (WindowRec* main = Live(S().main); main && main->image) main->image->changed = true;  // the bar is redrawn
    return was;
}

BOOL WinHelp(HWND, const char* file, UINT command, DWORD data) {
    if (command == HELP_CONTEXT) CurrentBackend().Help(ResolveGameFile(file ? file : "", false), data);
    return TRUE;
}

// ---- Input from the backends ----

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

bool MenuBarEnabled() { return MenuOwner() != nullptr; }

Surface Composite() {
    WindowRec* m = Live(S().main);
    Surface out(m && m->image ? m->image->w : 480, m && m->image ? m->image->h : 428, 0);
    Composite(out, 0);
    return out;
}

void Composite(Surface& out, int top) {
    WindowRec* m = Live(S().main);
    const int w = std::min(out.w, m && m->image ? m->image->w : 480);
    const int h = std::min(out.h - top, m && m->image ? m->image->h : 428);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = &out.px[size_t(top + y) * out.w];
        if (m && m->image)
            std::copy_n(&m->image->px[size_t(y) * m->image->w], w, row);
        else
            std::fill_n(row, w, 0u);
    }
    if (!m || !m->image) return;
    for (WindowRec* t : S().topLevels) {
        if (t == m || t->destroyed || !t->visible || !t->image) continue;
        for (int y = 0; y < t->image->h; ++y) {
            const int dy = t->rect.top + y;
            if (dy < 0 || dy >= h) continue;
            for (int x = 0; x < t->image->w; ++x) {
                const int dx = t->rect.left + x;
                if (dx >= 0 && dx < w) out.px[size_t(top + dy) * out.w + dx] = t->image->px[size_t(y) * t->image->w + x];
            }
        }
    }
}

std::vector<TimerInfo> Timers() {
    std::vector<TimerInfo> out;
    for (const Timer& t : S().timers) out.push_back({t.window, t.id, t.interval});
    std::sort(out.begin(), out.end(), [](const TimerInfo& a, const TimerInfo& b) { return a.id < b.id; });
    return out;
}

HWND MainWindow() { return S().main; }

int LiveWindows() { return int(S().windows.size()); }

const char* OpenDialogName() {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it)
        if ((*it)->handle != S().main && !(*it)->destroyed && !(*it)->dialogName.empty())
            return (*it)->dialogName.c_str();
    return nullptr;
}

namespace {
MenuBarItem ToBar(const MenuItemState& m) {
    MenuBarItem b{m.text, m.id, m.separator, m.grayed, {}};
    for (const MenuItemState& c : m.items) b.items.push_back(ToBar(c));
    return b;
}
}  // namespace

std::vector<MenuBarItem> MenuBar() {
    std::vector<MenuBarItem> out;
    if (WindowRec* m = Live(S().main); m && m->menu)
        for (const MenuItemState& item : m->menu->items) out.push_back(ToBar(item));
    return out;
}

}  // namespace wm
