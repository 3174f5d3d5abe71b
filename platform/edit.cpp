// Our built-in "Edit" class: the single-line field the new-game dialog asks the names
// in. Black text on white in a thin black frame, a steady caret while it has the focus,
// and no sideways scrolling: what does not fit in the field is not taken.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gdi.h"
#include "window.h"

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int kMargin = 2;                       // blank pixels between the frame and the text
constexpr COLORREF kHighlight = RGB(0, 0, 128);  // the selection, white on navy as in the era
constexpr COLORREF kPaper = RGB(255, 255, 255);

struct Field {
    std::string text;  // Windows-1252
    int caret = 0;     // insertion point, 0..size
    int anchor = 0;    // the other end of the selection; equal to caret when none
    HFONT font = nullptr;
    bool border = false;
    bool focused = false;
    bool dragging = false;
};

std::map<HWND, Field>& Fields() {
    static std::map<HWND, Field> fields;
    return fields;
}

// A DC holding the field's font, to measure text as TextOut will draw it.
HDC MeasuringDC(const Field& e) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (e.font) SelectObject(dc, e.font);
    return dc;
}

// Pixel advance of each character, as TextOut places them; a glyph the font lacks takes no room.
std::vector<int> Advances(const Field& e, const std::string& text) {
    std::vector<int> out(text.size(), 0);
    HDC dc = MeasuringDC(e);
    for (size_t i = 0; i < text.size(); ++i) out[i] = LOWORD(GetTextExtent(dc, &text[i], 1));
    DeleteDC(dc);
    return out;
}

int CellHeight(const Field& e) {
    HDC dc = MeasuringDC(e);
    const int cell = HIWORD(GetTextExtent(dc, "", 0));
    DeleteDC(dc);
    return cell ? cell : 16;  // no font to measure with
}

int Frame(const Field& e) { return e.border ? 1 : 0; }
int TextLeft(const Field& e) { return Frame(e) + kMargin; }

// The width the text may take: the inside of the frame less a margin on each side, so
// the caret after the last character still stands inside the field.
int Room(HWND hWnd, const Field& e) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    return rc.right - 2 * (Frame(e) + kMargin);
}

bool Fits(HWND hWnd, const Field& e, const std::string& text) {
    int width = 0;
    for (int a : Advances(e, text)) width += a;
    return width <= Room(hWnd, e);
}

int SelStart(const Field& e) { return std::min(e.caret, e.anchor); }
int SelEnd(const Field& e) { return std::max(e.caret, e.anchor); }

void Redraw(HWND hWnd) { InvalidateRect(hWnd, nullptr, FALSE); }

// The character boundary nearest to a client x.
int IndexAt(const Field& e, int x) {
    std::vector<int> adv = Advances(e, e.text);
    int edge = TextLeft(e), best = 0, bestDistance = std::abs(x - edge);
    for (size_t i = 0; i < adv.size(); ++i) {
        edge += adv[i];
        if (std::abs(x - edge) < bestDistance) best = int(i) + 1, bestDistance = std::abs(x - edge);
    }
    return best;
}

// Replaces the selection by `with`; refused whole when the result would not fit.
bool Replace(HWND hWnd, Field& e, const std::string& with) {
    std::string next = e.text.substr(0, size_t(SelStart(e))) + with + e.text.substr(size_t(SelEnd(e)));
    if (!with.empty() && !Fits(hWnd, e, next)) return false;
    e.caret = e.anchor = SelStart(e) + int(with.size());
    e.text = std::move(next);
    return true;
}

void Key(HWND hWnd, Field& e, WPARAM key) {
    const int len = int(e.text.size());
    const bool selection = e.caret != e.anchor;
    switch (key) {
        case VK_LEFT: e.caret = e.anchor = selection ? SelStart(e) : std::max(0, e.caret - 1); break;
        case VK_RIGHT: e.caret = e.anchor = selection ? SelEnd(e) : std::min(len, e.caret + 1); break;
        case VK_HOME: e.caret = e.anchor = 0; break;
        case VK_END: e.caret = e.anchor = len; break;
        case VK_BACK:
            if (!selection && e.caret > 0) e.anchor = e.caret - 1;
            Replace(hWnd, e, "");
            break;
        case VK_DELETE:
            if (!selection && e.caret < len) e.anchor = e.caret + 1;
            Replace(hWnd, e, "");
            break;
        default: return;
    }
    Redraw(hWnd);
}

void Paint(HWND hWnd, const Field& e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    RECT rc;
    GetClientRect(hWnd, &rc);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(e.border ? BLACK_PEN : NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, rc.right + (e.border ? 0 : 1), rc.bottom + (e.border ? 0 : 1));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);

    HGDIOBJ oldFont = e.font ? SelectObject(dc, e.font) : nullptr;
    const int cell = CellHeight(e);
    const int top = (rc.bottom - cell) / 2;
    const int limit = TextLeft(e) + Room(hWnd, e);
    // The selection shows only while the field has the focus.
    const int s0 = e.focused ? SelStart(e) : 0, s1 = e.focused ? SelEnd(e) : 0;
    std::vector<int> adv = Advances(e, e.text);
    int x = TextLeft(e), caretX = x;
    for (size_t i = 0; i < e.text.size(); ++i) {
        if (int(i) == e.caret) caretX = x;
        if (x + adv[i] > limit) break;  // text set from outside may be longer than the field
        bool selected = int(i) >= s0 && int(i) < s1;
        SetBkColor(dc, selected ? kHighlight : kPaper);
        SetTextColor(dc, selected ? kPaper : RGB(0, 0, 0));
        TextOut(dc, x, top, &e.text[i], 1);
        x += adv[i];
    }
    if (e.caret >= int(e.text.size())) caretX = x;
    if (oldFont) SelectObject(dc, oldFont);

    // A one-pixel bar that inverts what lies under it, like the caret of the time.
    if (e.focused && caretX < rc.right - Frame(e)) {
        for (int y = top; y < top + cell && y < rc.bottom - Frame(e); ++y) {
            COLORREF under = GetPixel(dc, caretX, y);
            RECT px{caretX, y, caretX + 1, y + 1};
            HBRUSH ink = CreateSolidBrush(RGB(255 - GetRValue(under), 255 - GetGValue(under), 255 - GetBValue(under)));
            FillRect(dc, &px, ink);
            DeleteObject(ink);
        }
    }
    EndPaint(hWnd, &ps);
}

short SignedWord(WORD w) { return short(w); }

}  // namespace

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        Field e;
        e.text = cs && cs->lpszName ? cs->lpszName : "";
        e.border = cs && (cs->style & WS_BORDER);
        Fields()[hWnd] = e;
        return 0;
    }
    auto it = Fields().find(hWnd);
    if (it == Fields().end()) return DefWindowProc(hWnd, message, wParam, lParam);
    Field& e = it->second;
    switch (message) {
        case WM_DESTROY: Fields().erase(it); return 0;
        case WM_PAINT: Paint(hWnd, e); return 0;
        case WM_SETFONT:
            e.font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) Redraw(hWnd);
            return 0;
        case WM_SETTEXT:
            e.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            e.caret = e.anchor = 0;
            Redraw(hWnd);
            return TRUE;
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            size_t n = std::min(e.text.size(), size_t(wParam) - 1);
            char* out = reinterpret_cast<char*>(lParam);
            std::copy_n(e.text.begin(), n, out);
            out[n] = 0;
            return LRESULT(n);
        }
        case EM_SETSEL: {
            // The 16-bit form: start in the low word, end in the high word; an end of -1
            // is the end of the text, a start of -1 removes the selection.
            int len = int(e.text.size());
            int start = SignedWord(LOWORD(lParam)), end = SignedWord(HIWORD(lParam));
            if (start < 0) {
                e.anchor = e.caret;
            } else {
                if (end < 0 || end > len) end = len;
                e.anchor = std::min(start, len);
                e.caret = end;
            }
            Redraw(hWnd);
            return TRUE;
        }
        case EM_GETSEL: return LRESULT(MAKELONG(WORD(SelStart(e)), WORD(SelEnd(e))));
        case WM_SETFOCUS:
            e.focused = true;
            Redraw(hWnd);
            return 0;
        case WM_KILLFOCUS:
            e.focused = false;
            if (e.dragging) {
                e.dragging = false;
                ReleaseCapture();
            }
            Redraw(hWnd);
            return 0;
        case WM_KEYDOWN: Key(hWnd, e, wParam); return 0;
        case WM_CHAR: {
            unsigned char c = (unsigned char)wParam;
            if (c < 0x20 || c == 0x7F) return 0;  // control characters are not text
            if (Replace(hWnd, e, std::string(1, char(c)))) Redraw(hWnd);
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(hWnd);
            e.caret = e.anchor = IndexAt(e, SignedWord(LOWORD(lParam)));
            e.dragging = true;
            SetCapture(hWnd);
            Redraw(hWnd);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (!e.dragging) return 0;
            int at = IndexAt(e, SignedWord(LOWORD(lParam)));
            if (at != e.caret) {
                e.caret = at;
                Redraw(hWnd);
            }
            if (message == WM_LBUTTONUP) {
                e.dragging = false;
                ReleaseCapture();
            }
            return 0;
        }
        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
