// The message queue: posting and sending, the loop's GetMessage (input, then quit, then
// paints, then due timers, else a wait on the backend) and the default window procedure.
#include <algorithm>
#include <cstdint>

#include "backend.h"
#include "wm_input.h"
#include "gdi.h"
#include "timing.h"
#include "wm_internal.h"

namespace wm_detail {

void Post(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    S().queue.push_back(MSG{w, m, wp, lp, DWORD(CurrentBackend().Now())});
}

}  // namespace wm_detail

using namespace wm_detail;

namespace {

bool IsPointer(UINT m) { return m == WM_LBUTTONDOWN || m == WM_MOUSEMOVE || m == WM_LBUTTONUP; }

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

}  // namespace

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

// A no-op on purpose: the backends already hand typed text over as WM_CHAR (wm::InputText).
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
        case WM_CLOSE: DestroyWindow(hWnd); return 0;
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
        case WM_SETTEXT: w->text = lParam ? reinterpret_cast<const char*>(lParam) : ""; return TRUE;
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            size_t n = std::min(w->text.size(), size_t(wParam) - 1);
            std::copy(w->text.begin(), w->text.begin() + n, reinterpret_cast<char*>(lParam));
            reinterpret_cast<char*>(lParam)[n] = 0;
            return LRESULT(n);
        }
        default: return 0;
    }
}
