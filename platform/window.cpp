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
#include <vector>

#include "backend.h"
#include "gdi.h"
#include "gdi_internal.h"
#include "resource_data.h"
#include "timing.h"

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);  // edit.cpp

struct WindowRec {
    std::string className;
    WindowProc proc = nullptr;
    HBRUSH background = nullptr;
    DWORD style = 0;
    WindowRec* parent = nullptr;  // for children; the owner for popups
    bool child = false;
    std::vector<WindowRec*> children;
    int id = 0;
    RECT rect;  // children: in the parent's client pixels; top-levels: in the main window's client pixels
    std::string text;
    std::string dialogName;  // the template it was made from
    HINSTANCE instance = nullptr;
    std::unique_ptr<Surface> image;  // top-level windows only
    bool visible = false;
    bool destroyed = false;
    bool invalid = false;
    RECT invalidRect;
    bool dialogEnded = false;
    int dialogResult = 0;
    bool minimized = false;
    HMENU menu = nullptr;
};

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
    std::vector<std::unique_ptr<WindowRec>> windows;
    std::vector<HWND> topLevels;  // z-order, bottom first
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    uint64_t timerOrder = 0;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND main = nullptr;
    bool quit = false;
    int quitCode = 0;
    bool appActive = true;
    std::vector<std::unique_ptr<MenuRec>> menus;
    Surface screen{640, 480, 0};
};

State& S() {
    static State s;
    return s;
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
    if (SameName(w->className, "Edit")) SendMessage(w, EM_SETSEL, 0, MAKELPARAM(0, -1));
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

HWND TopLevelOf(HWND w) {
    while (w && w->child) w = w->parent;
    return w;
}

// The window's client origin in its top-level image.
POINT OriginInTop(HWND w) {
    POINT p;
    while (w && w->child) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        w = w->parent;
    }
    return p;
}

// The top-level's position in the main window's client pixels.
POINT TopPosition(HWND top) {
    if (!top || top == S().main) return {};
    POINT p{top->rect.left, top->rect.top};
    return p;
}

bool Alive(HWND w) {
    if (!w) return false;
    for (auto& p : S().windows)
        if (p.get() == w) return !w->destroyed;
    return false;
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

RECT ClientRect(HWND w) { return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; }

void Invalidate(HWND w, RECT rc) {
    rc = Intersect(rc, ClientRect(w));
    if (Empty(rc)) return;
    w->invalid = true;
    w->invalidRect = Union(w->invalidRect, rc);
    // A parent does not clip its children: what it paints over them, they paint again.
    for (HWND c : w->children) {
        RECT cr{rc.left - c->rect.left, rc.top - c->rect.top, rc.right - c->rect.left, rc.bottom - c->rect.top};
        Invalidate(c, cr);
    }
}

// Windows in paint order: each top-level bottom to top, parents before children.
void PaintOrder(HWND w, std::vector<HWND>& out) {
    if (w->destroyed || !w->visible) return;
    out.push_back(w);
    for (HWND c : w->children) PaintOrder(c, out);
}

HWND NextToPaint() {
    std::vector<HWND> order;
    for (HWND t : S().topLevels) PaintOrder(t, order);
    for (HWND w : order)
        if (w->invalid) return w;
    return nullptr;
}

const Timer* NextTimer() {
    const Timer* best = nullptr;
    for (const Timer& t : S().timers)
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
    return best;
}

// The deepest visible window under a point of the main window's client area.
HWND WindowAt(int x, int y, POINT* local) {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) {
        HWND t = *it;
        if (t->destroyed || !t->visible) continue;
        POINT tp = TopPosition(t);
        int lx = x - tp.x, ly = y - tp.y;
        RECT cr = ClientRect(t);
        if (lx < cr.left || ly < cr.top || lx >= cr.right || ly >= cr.bottom) continue;
        HWND w = t;
        for (bool found = true; found;) {
            found = false;
            for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
                HWND ch = *c;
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
HWND ActiveTop() {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it)
        if (!(*it)->destroyed && (*it)->visible) return *it;
    return nullptr;
}

void Post(HWND w, UINT m, WPARAM wp, LPARAM lp) { S().queue.push_back(MSG{w, m, wp, lp, DWORD(CurrentBackend().Now())}); }

void Activate(HWND top, WORD state) {
    if (Alive(top)) SendMessage(top, WM_ACTIVATE, state, 0);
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

HMENU LoadMenuByName(const std::string& name) {
    const MenuTemplateRec* t = FindMenuTemplate(name.c_str());
    if (!t) return nullptr;
    auto m = std::make_unique<MenuRec>();
    for (int i = 0; i < t->itemCount; ++i) m->items.push_back(FromTemplate(t->items[i]));
    S().menus.push_back(std::move(m));
    return S().menus.back().get();
}

HWND MakeWindow(const ClassRec* cls, const char* title, DWORD style, RECT rect, HWND parent, bool child, int id,
                HINSTANCE inst, void* param, const std::string& menuName) {
    auto w = std::make_unique<WindowRec>();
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
    HWND h = w.get();
    S().windows.push_back(std::move(w));
    if (child)
        parent->children.push_back(h);
    else
        S().topLevels.push_back(h);
    if (!menuName.empty()) h->menu = LoadMenuByName(menuName);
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
    Invalidate(h, ClientRect(h));
    return h;
}

void DestroyTree(HWND w) {
    if (w->destroyed) return;
    for (HWND c : std::vector<HWND>(w->children)) DestroyTree(c);
    SendMessage(w, WM_DESTROY, 0, 0);
    w->destroyed = true;
    auto& t = S().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == w; }), t.end());
    if (S().capture == w) S().capture = nullptr;
    if (S().focus == w) S().focus = nullptr;
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == w; }), q.end());
}

void Present() {
    bool changed = false;
    for (HWND t : S().topLevels)
        if (t->image && t->image->changed) changed = true;
    if (changed) {
        CurrentBackend().Present();
        for (HWND t : S().topLevels)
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
    if (!Alive(hWnd)) return FALSE;
    DestroyTree(hWnd);
    if (!hWnd->child) {
        auto& t = S().topLevels;
        t.erase(std::remove(t.begin(), t.end(), hWnd), t.end());
        // What it covered shows again.
        for (HWND o : t)
            if (!o->destroyed) Invalidate(o, ClientRect(o));
    } else {
        auto& c = hWnd->parent->children;
        c.erase(std::remove(c.begin(), c.end(), hWnd), c.end());
        Invalidate(hWnd->parent, hWnd->rect);
    }
    if (hWnd == S().main) S().main = nullptr;
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    if (!Alive(hWnd)) return FALSE;
    bool was = hWnd->visible;
    if (hWnd == S().main && nCmdShow != SW_HIDE) CurrentBackend().HideSplash();
    if (nCmdShow == SW_HIDE) {
        hWnd->visible = false;
    } else {
        hWnd->visible = true;
        if (nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE) {
            hWnd->minimized = true;
            if (hWnd == S().main) CurrentBackend().Minimize();
        }
        Invalidate(hWnd, ClientRect(hWnd));
    }
    return was ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hWnd) {
    if (!Alive(hWnd)) return FALSE;
    std::vector<HWND> order;
    PaintOrder(TopLevelOf(hWnd), order);
    for (HWND w : order)
        if (w->invalid) SendMessage(w, WM_PAINT, 0, 0);
    Present();
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Alive(hWnd) ? TRUE : FALSE; }
BOOL IsIconic(HWND hWnd) { return Alive(hWnd) && hWnd->minimized ? TRUE : FALSE; }
HWND GetParent(HWND hWnd) { return Alive(hWnd) ? hWnd->parent : nullptr; }

WORD GetWindowWord(HWND hWnd, int index) {
    if (!Alive(hWnd)) return 0;
    if (index == GWW_ID) return WORD(hWnd->id);
    return 0;
}

HINSTANCE GetWindowInstance(HWND hWnd) { return Alive(hWnd) ? hWnd->instance : nullptr; }

HWND GetDlgItem(HWND hDlg, int id) {
    if (!Alive(hDlg)) return nullptr;
    for (HWND c : hDlg->children)
        if (!c->destroyed && c->id == id) return c;
    return nullptr;
}

BOOL GetClientRect(HWND hWnd, RECT* rc) {
    if (!Alive(hWnd) || !rc) return FALSE;
    *rc = ClientRect(hWnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* rc, BOOL) {
    if (!Alive(hWnd)) return FALSE;
    Invalidate(hWnd, rc ? *rc : ClientRect(hWnd));
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    HWND old = S().capture;
    S().capture = Alive(hWnd) ? hWnd : nullptr;
    return old;
}

BOOL ReleaseCapture() {
    S().capture = nullptr;
    return TRUE;
}

HWND SetFocus(HWND hWnd) {
    HWND old = S().focus;
    if (old == hWnd) return old;
    if (Alive(old)) SendMessage(old, WM_KILLFOCUS, WPARAM(0), 0);
    S().focus = Alive(hWnd) ? hWnd : nullptr;
    if (S().focus) SendMessage(hWnd, WM_SETFOCUS, 0, 0);
    return old;
}

HWND GetFocus() { return S().focus; }

// ---- Messages ----

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Alive(hWnd) && msg != WM_DESTROY) return 0;
    if (!hWnd || !hWnd->proc) return 0;
    return hWnd->proc(hWnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !Alive(hWnd)) return FALSE;
    Post(hWnd, msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int code) {
    S().quit = true;
    S().quitCode = code;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    for (;;) {
        if (!S().queue.empty()) {
            *msg = S().queue.front();
            S().queue.pop_front();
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
                hWnd->minimized = true;
                if (hWnd == S().main) CurrentBackend().Minimize();
            } else if ((wParam & 0xFFF0) == SC_RESTORE) {
                hWnd->minimized = false;
            } else if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessage(hWnd, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_SETTEXT:
            hWnd->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            return TRUE;
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            size_t n = std::min(hWnd->text.size(), size_t(wParam) - 1);
            std::copy(hWnd->text.begin(), hWnd->text.begin() + n, reinterpret_cast<char*>(lParam));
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
    if (!Alive(hWnd)) return 0;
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
    if (!Alive(hWnd)) return nullptr;
    HWND top = TopLevelOf(hWnd);
    POINT o = OriginInTop(hWnd);
    RECT cr = ClientRect(hWnd);
    RECT clip{o.x, o.y, o.x + cr.right, o.y + cr.bottom};
    clip = Intersect(clip, RECT{0, 0, top->image->w, top->image->h});
    return gdi::MakeWindowDC(hWnd, top->image.get(), o.x, o.y, clip);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    if (hDC) gdi::FreeWindowDC(hDC);
    // What was drawn straight onto the screen is the splash; the backend shows it.
    if (!hWnd && S().screen.changed) {
        Surface& sc = S().screen;
        RECT box{sc.w, sc.h, 0, 0};
        for (int y = 0; y < sc.h; ++y)
            for (int x = 0; x < sc.w; ++x)
                if (sc.px[size_t(y) * sc.w + x]) {
                    box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
                }
        sc.changed = false;
        if (!Empty(box)) CurrentBackend().ShowSplash(sc, box);
    }
    return 1;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps) {
    HDC dc = GetDC(hWnd);
    RECT rc = hWnd->invalid ? hWnd->invalidRect : RECT{};
    hWnd->invalid = false;
    hWnd->invalidRect = RECT{};
    if (dc && hWnd->background && !Empty(rc)) gdi::Fill(dc, rc, hWnd->background);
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
    if (owner) {
        POINT op = TopPosition(TopLevelOf(owner));
        r.left += op.x, r.right += op.x, r.top += op.y, r.bottom += op.y;
    }
    bool isMain = !owner && !S().main;
    if (isMain) r = RECT{0, 0, t->cx * 2, t->cy * 2};
    std::string menuName = t->menuName && *t->menuName ? t->menuName : own.menuName;
    HWND dlg = MakeWindow(&own, t->caption, t->style & ~WS_VISIBLE, r, owner, false, 0, inst, nullptr, menuName);
    if (!dlg) return nullptr;
    dlg->dialogName = t->name;
    if (isMain) S().main = dlg;
    HWND firstTab = nullptr;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemRec& it = t->items[i];
        const ClassRec* ic = FindClass(it.className);
        if (!ic) continue;
        RECT ir{it.x * 2, it.y * 2, it.x * 2 + it.cx * 2, it.y * 2 + it.cy * 2};
        HWND c = MakeWindow(ic, it.text, it.style | WS_CHILD, ir, dlg, true, it.id, inst, nullptr, "");
        if (c && !firstTab && (it.style & WS_TABSTOP) && SameName(c->className, "Edit")) firstTab = c;
    }
    if (SendMessage(dlg, WM_INITDIALOG, 0, 0) && firstTab) FocusControl(firstTab);
    if (t->style & WS_VISIBLE) {
        dlg->visible = true;
        Invalidate(dlg, ClientRect(dlg));
    }
    return dlg;
}

}  // namespace

HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    return CreateFromTemplate(inst, templateName, owner, dlgProc);
}

int DialogBox(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    HWND below = ActiveTop();
    if (below) Activate(below, WA_INACTIVE);
    HWND dlg = CreateFromTemplate(inst, templateName, owner, dlgProc);
    if (!dlg) {
        if (below) Activate(below, WA_ACTIVE);
        return -1;
    }
    dlg->visible = true;
    Activate(dlg, WA_ACTIVE);
    MSG msg;
    while (!dlg->dialogEnded && !S().quit) {
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        DispatchMessage(&msg);
    }
    int result = dlg->dialogResult;
    DestroyWindow(dlg);
    if (Alive(below)) Activate(below, WA_ACTIVE);
    return result;
}

BOOL EndDialog(HWND hDlg, int result) {
    if (!Alive(hDlg)) return FALSE;
    hDlg->dialogEnded = true;
    hDlg->dialogResult = result;
    return TRUE;
}

// ---- Menu ----

HMENU GetMenu(HWND hWnd) { return Alive(hWnd) ? hWnd->menu : nullptr; }

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    if (!menu) return -1;
    MenuItemState* m = FindItem(menu->items, id);
    if (!m) return -1;
    BOOL was = m->grayed ? MF_GRAYED : MF_ENABLED;
    m->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (S().main && S().main->image) S().main->image->changed = true;  // the bar is redrawn
    return was;
}

BOOL WinHelp(HWND, const char* file, UINT command, DWORD data) {
    if (command == HELP_CONTEXT) CurrentBackend().Help(file ? file : "", data);
    return TRUE;
}

// ---- Input from the backends ----

namespace wm {

void InputMouse(Mouse kind, int x, int y) {
    UINT msg = kind == Mouse::Press ? WM_LBUTTONDOWN : kind == Mouse::Move ? WM_MOUSEMOVE : WM_LBUTTONUP;
    HWND target = S().capture;
    POINT local;
    if (target) {
        POINT o = OriginInTop(target), tp = TopPosition(TopLevelOf(target));
        local = {x - tp.x - o.x, y - tp.y - o.y};
    } else {
        target = WindowAt(x, y, &local);
        // Input belongs to the active (topmost) window; a modal dialog shuts out its owner.
        if (!target || TopLevelOf(target) != ActiveTop()) return;
    }
    Post(target, msg, 0, MAKELPARAM(local.x, local.y));
}

void InputKey(WPARAM key) {
    HWND top = ActiveTop();
    if (!top) return;
    HWND target = S().focus && TopLevelOf(S().focus) == top ? S().focus : top;
    // Dialogs: Enter and Escape are the standard commands, Tab moves the focus.
    if (top != S().main && (key == VK_RETURN || key == VK_ESCAPE)) {
        Post(top, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        return;
    }
    if (top != S().main && key == VK_TAB) {
        std::vector<HWND> stops;
        for (HWND c : top->children)
            if (!c->destroyed && c->visible && (c->style & WS_TABSTOP)) stops.push_back(c);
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
    HWND top = ActiveTop();
    if (!top) return;
    HWND target = S().focus && TopLevelOf(S().focus) == top ? S().focus : top;
    for (unsigned char c : text) Post(target, WM_CHAR, c, 0);
}

void InputFocus(bool active, bool byClick) {
    if (S().appActive == active) return;
    S().appActive = active;
    HWND top = ActiveTop();
    if (top) Activate(top, active ? (byClick ? WA_CLICKACTIVE : WA_ACTIVE) : WA_INACTIVE);
}

void InputClose() {
    if (Alive(S().main)) DestroyWindow(S().main);
}

void InputMenuCommand(UINT id) {
    HWND m = S().main;
    if (!Alive(m) || !m->menu || ActiveTop() != m) return;
    MenuItemState* item = FindItem(m->menu->items, id);
    if (!item || item->grayed) return;
    Post(m, WM_COMMAND, id, 0);
}

void InputSysCommand(WPARAM command) {
    if (Alive(S().main)) Post(S().main, WM_SYSCOMMAND, command, 0);
}

Surface Composite() {
    HWND m = S().main;
    if (!m || !m->image) return Surface(480, 428, 0);
    Surface out = *m->image;
    for (HWND t : S().topLevels) {
        if (t == m || t->destroyed || !t->visible || !t->image) continue;
        for (int y = 0; y < t->image->h; ++y)
            for (int x = 0; x < t->image->w; ++x) {
                int dx = t->rect.left + x, dy = t->rect.top + y;
                if (dx >= 0 && dy >= 0 && dx < out.w && dy < out.h)
                    out.px[size_t(dy) * out.w + dx] = t->image->px[size_t(y) * t->image->w + x];
            }
    }
    return out;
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
        if (*it != S().main && !(*it)->destroyed && !(*it)->dialogName.empty()) return (*it)->dialogName.c_str();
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
    if (S().main && S().main->menu)
        for (const MenuItemState& m : S().main->menu->items) out.push_back(ToBar(m));
    return out;
}

}  // namespace wm
