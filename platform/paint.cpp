// Painting: invalid areas, WM_PAINT in paint order, window DCs, and the images of the
// top-level windows composited for the backend.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "../resources/ids.h"
#include "backend.h"
#include "wm_input.h"
#include "gdi.h"
#include "startup_report.h"
#include "wm_internal.h"

namespace wm_detail {

RECT Intersect(RECT a, RECT b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

namespace {
RECT Union(RECT a, RECT b) {
    // An empty side is dropped, or the zeroed rectangle of a window with nothing invalid would
    // pull the union to the corner: joined with 50..60 it would give 0..60.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
}  // namespace

// rc is in the client pixels of w. A window keeps one bounding rectangle, so two small areas far
// apart also repaint what lies between them. The recursion stops at a child the area misses.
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

// A parent comes before its children so that they paint on top of it, and a hidden window takes
// its whole subtree out.
void PaintOrder(WindowRec* w, std::vector<WindowRec*>& out) {
    if (w->destroyed || !w->visible) return;
    out.push_back(w);
    for (WindowRec* c : w->children) PaintOrder(c, out);
}

// The invalid flag stays set here; BeginPaint clears it. A window procedure that takes WM_PAINT
// without calling BeginPaint is handed the message again by GetMessage.
HWND NextToPaint() {
    std::vector<WindowRec*> order;
    for (WindowRec* t : S().topLevels) PaintOrder(t, order);
    for (WindowRec* w : order)
        if (w->invalid) return w->handle;
    return nullptr;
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

}  // namespace wm_detail

using namespace wm_detail;

BOOL InvalidateRect(HWND hWnd, const RECT* rc, BOOL) {
    WindowRec* w = Live(hWnd);
    if (!w) return FALSE;
    Invalidate(w, rc ? *rc : ClientRect(w));
    return TRUE;
}

// Paints whatever is invalid in the whole top-level window, not just in hWnd, before it returns.
BOOL UpdateWindow(HWND hWnd) {
    WindowRec* w = Live(hWnd);
    if (!w) return FALSE;
    std::vector<WindowRec*> order;
    PaintOrder(TopLevelOf(w), order);
    // Handles are kept instead of records because a paint handler may destroy windows; Live looks
    // each one up again just before its turn.
    std::vector<HWND> handles;
    for (WindowRec* o : order) handles.push_back(o->handle);
    for (HWND h : handles)
        if (WindowRec* o = Live(h); o && o->invalid) SendMessage(h, WM_PAINT, 0, 0);
    startup::Mark("paint");
    Present();
    return TRUE;
}

HDC GetDC(HWND hWnd) {
    if (!hWnd) return gdi::MakeWindowDC(nullptr, &S().screen, 0, 0, RECT{0, 0, S().screen.w, S().screen.h});
    WindowRec* w = Live(hWnd);
    if (!w) return nullptr;
    WindowRec* top = TopLevelOf(w);
    if (!top || !top->image) return nullptr;
    // A child draws into the image of its top-level window, with the origin moved to its own
    // corner. The clip is in image pixels: a child 100 wide at 30 in an image 120 wide gets
    // 30..120.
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
    // The drawn area has to be read before FreeWindowDC gives up the DC.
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
        // Cleared before the caller draws, so an area invalidated during painting asks for another
        // WM_PAINT instead of being lost. rc keeps the old area for the fill and for rcPaint.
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

namespace wm {

Surface Composite() {
    WindowRec* m = Live(S().main);
    Surface out(m && m->image ? m->image->w : CLIENT_WIDTH, m && m->image ? m->image->h : CLIENT_HEIGHT, 0);
    Composite(out, 0);
    return out;
}

// The client image starts at row top of out; the rows above it are left as they were.
void Composite(Surface& out, int top) {
    WindowRec* m = Live(S().main);
    const int w = std::min(out.w, m && m->image ? m->image->w : CLIENT_WIDTH);
    const int h = std::min(out.h - top, m && m->image ? m->image->h : CLIENT_HEIGHT);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = &out.px[size_t(top + y) * out.w];
        if (m && m->image) std::copy_n(&m->image->px[size_t(y) * m->image->w], w, row);
        else std::fill_n(row, w, 0u);
    }
    if (!m || !m->image) return;
    // Later windows cover earlier ones, the same order in which WindowAt searches from the back of
    // the list.
    for (WindowRec* t : S().topLevels) {
        if (t == m || t->destroyed || !t->visible || !t->image) continue;
        for (int y = 0; y < t->image->h; ++y) {
            const int dy = t->rect.top + y;
            if (dy < 0 || dy >= h) continue;
            for (int x = 0; x < t->image->w; ++x) {
                const int dx = t->rect.left + x;
                if (dx >= 0 && dx < w)
                    out.px[size_t(top + dy) * out.w + dx] = t->image->px[size_t(y) * t->image->w + x];
            }
        }
    }
}

}  // namespace wm
