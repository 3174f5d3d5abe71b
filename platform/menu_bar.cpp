/*
 * Draws the menu bar with its open popup and turns mouse and key input into menu commands. Draw,
 * Mouse and Key each start by fetching a fresh copy of the items and closing the menu if the bar
 * is disabled; Titles, Popup and Choose then index that copy. Between calls open_ holds the open
 * title and hot_ the highlighted item, -1 meaning none. Painting and hit testing measure with the
 * same functions, so they agree on where things are. A chosen item goes to wm::InputMenuCommand,
 * and changed_ asks for a new drawing.
 */
#include "menu_bar.h"

#include <algorithm>
#include <cctype>

#include "gdi_internal.h"
#include "text1252.h"

namespace {

constexpr uint32_t kGrey = 0xC0C0C0, kDark = 0x808080, kBlack = 0, kWhite = 0xFFFFFF, kNavy = 0x000080;
constexpr int kItemH = 18, kSepH = 8;

void Fill(Surface& s, int x, int y, int w, int h, uint32_t c) {
    for (int j = std::max(0, y); j < std::min(s.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(s.w, x + w); ++i) s.px[size_t(j) * s.w + i] = c;
}

// "&Game" -> "Game" and the index of the mnemonic letter.
std::string Plain(const std::string& t, int* mnemonic) {
    std::string out;
    *mnemonic = -1;
    for (size_t i = 0; i < t.size(); ++i) {
        // "E&xit" gives "Exit" and index 1. With several marks the last one counts. An '&' at the
        // very end marks nothing and stays as text, so the index always falls inside the result.
        if (t[i] == '&' && i + 1 < t.size()) {
            *mnemonic = int(out.size());
            continue;
        }
        out += t[i];
    }
    return out;
}

// The letter comes back in lower case, so Key has to be given lower case to match. 0 means the
// label has no mnemonic.
char MnemonicOf(const std::string& t) {
    int m;
    std::string p = Plain(t, &m);
    return m >= 0 ? char(std::tolower((unsigned char)p[size_t(m)])) : 0;
}

}  // namespace

// fontTried_ remembers a failure too, so a missing font is not looked for again at each
// measurement. Without a font widths are 0 and no text is drawn, but the boxes still work.
TextFace* MenuBar::Font() {
    if (!fontTried_) {
        fontTried_ = true;
        font_ = OpenTextFace(MenuFace());
    }
    return font_.get();
}

int MenuBar::TextWidth(const std::string& text) { return Font() ? Font()->Width(Windows1252ToUtf8(text)) : 0; }

void MenuBar::Text(Surface& s, int x, int y, const std::string& label, uint32_t colour) {
    int m;
    std::string plain = Plain(label, &m);
    if (!Font() || plain.empty()) return;
    PaintImage(s, x, y, Font()->Render(Windows1252ToUtf8(plain), false), colour);
    if (m >= 0) {
        // The index counts Windows-1252 bytes, one to a character, so the label is cut before
        // TextWidth converts it to UTF-8, where the same index could fall elsewhere.
        int before = TextWidth(plain.substr(0, size_t(m)));
        int letter = TextWidth(plain.substr(size_t(m), 1));
        Fill(s, x + before, y + Font()->Ascent() + 1, letter, 1, colour);
    }
}

std::vector<MenuBar::Box> MenuBar::Titles() {
    std::vector<Box> out;
    int x = 4;
    for (const auto& it : items_) {
        int m;
        // The 14 is 7 pixels on each side of the text, matching the offset Draw uses: a first
        // title 30 wide fills 4 to 48, where the next begins.
        int w = TextWidth(Plain(it.text, &m)) + 14;
        out.push_back({x, 1, w, kHeight - 3});
        x += w;
    }
    return out;
}

// The index must name an item of items_. The height starts at 4 for 2 pixels above and below the
// rows, so three items and a separator need 4 + 54 + 8 = 66. The width is at least 120, even for
// short labels.
MenuBar::Box MenuBar::Popup(int index) {
    Box title = Titles()[size_t(index)];
    int w = 0, h = 4;
    for (const auto& it : items_[size_t(index)].items) {
        int m;
        w = std::max(w, TextWidth(Plain(it.text, &m)));
        h += it.separator ? kSepH : kItemH;
    }
    return {title.x, kHeight - 1, std::max(w + 44, 120), h};
}

void MenuBar::Draw(Surface& frame) {
    items_ = wm::MenuBar();
    if (!wm::MenuBarEnabled()) Close();  // a dialog has come up over an open menu
    Fill(frame, 0, 0, frame.w, kHeight - 1, kGrey);
    Fill(frame, 0, kHeight - 1, frame.w, 1, kBlack);
    std::vector<Box> titles = Titles();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Box& b = titles[i];
        bool open = int(i) == open_;
        if (open) Fill(frame, b.x, b.y, b.w, b.h, kNavy);
        Text(frame, b.x + 7, b.y + 2, items_[i].text, open ? kWhite : kBlack);
    }
    // The items were just fetched again, so open_ is checked against their present number.
    if (open_ < 0 || open_ >= int(items_.size())) return;
    Box p = Popup(open_);
    Fill(frame, p.x, p.y, p.w, p.h, kGrey);
    Fill(frame, p.x, p.y, p.w, 1, kBlack);
    Fill(frame, p.x, p.y, 1, p.h, kBlack);
    Fill(frame, p.x + p.w - 1, p.y, 1, p.h, kBlack);
    Fill(frame, p.x, p.y + p.h - 1, p.w, 1, kBlack);
    Fill(frame, p.x + 1, p.y + 1, p.w - 2, 1, kWhite);
    Fill(frame, p.x + 1, p.y + 1, 1, p.h - 2, kWhite);
    Fill(frame, p.x + p.w - 2, p.y + 1, 1, p.h - 2, kDark);
    Fill(frame, p.x + 1, p.y + p.h - 2, p.w - 2, 1, kDark);
    Fill(frame, p.x + p.w, p.y + 2, 2, p.h, kDark);  // shadow
    Fill(frame, p.x + 2, p.y + p.h, p.w, 2, kDark);
    // Rows start 2 pixels down and advance by kItemH or kSepH. Mouse walks them the same way, so a
    // change here must be made there as well.
    int y = p.y + 2;
    const auto& list = items_[size_t(open_)].items;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& it = list[i];
        if (it.separator) {
            Fill(frame, p.x + 3, y + 3, p.w - 6, 1, kDark);
            Fill(frame, p.x + 3, y + 4, p.w - 6, 1, kWhite);
            y += kSepH;
            continue;
        }
        bool hot = int(i) == hot_;
        if (hot) Fill(frame, p.x + 3, y, p.w - 6, kItemH, kNavy);
        // Grey wins over the highlight, so a greyed item keeps its dark ink even on navy.
        uint32_t ink = it.grayed ? kDark : hot ? kWhite : kBlack;
        Text(frame, p.x + 20, y + 2, it.text, ink);
        y += kItemH;
    }
}

void MenuBar::Close() {
    // Draw calls this each time while the bar is disabled; setting changed_ with no menu open
    // would ask for another drawing after every one.
    if (open_ >= 0) changed_ = true;
    open_ = -1;
    hot_ = -1;
}

void MenuBar::Choose(int popup, int item) {
    // The reference survives Close, which resets only the indices and leaves items_ alone.
    const auto& it = items_[size_t(popup)].items[size_t(item)];
    Close();
    if (!it.separator && !it.grayed) wm::InputMenuCommand(it.id);  // a greyed item does nothing
}

// Returns true for an event over the bar or the open popup, and for a press elsewhere that closes
// the menu. Neither press nor release means a plain move.
bool MenuBar::Mouse(bool press, bool release, int x, int y) {
    items_ = wm::MenuBar();
    if (!wm::MenuBarEnabled()) {
        Close();
        return false;
    }
    std::vector<Box> titles = Titles();
    for (size_t i = 0; i < titles.size(); ++i) {
        const Box& b = titles[i];
        if (y >= 0 && y < kHeight && x >= b.x && x < b.x + b.w) {  // not the border above it when fullscreen
            if (press) {
                if (open_ == int(i)) Close();
                else open_ = int(i), hot_ = -1, changed_ = true;
            } else if (open_ >= 0 && open_ != int(i)) {
                // Once a menu is open, moving along the bar switches menus without another press.
                open_ = int(i), hot_ = -1, changed_ = true;
            }
            return true;
        }
    }
    if (open_ < 0) return y < kHeight;
    Box p = Popup(open_);
    if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
        int iy = p.y + 2, found = -1;
        const auto& list = items_[size_t(open_)].items;
        for (size_t i = 0; i < list.size(); ++i) {
            int h = list[i].separator ? kSepH : kItemH;
            // A separator is never found but still takes up its height, so the rows below it stay
            // in step.
            if (y >= iy && y < iy + h && !list[i].separator) found = int(i);
            iy += h;
        }
        if (found != hot_) hot_ = found, changed_ = true;
        // Choosing on release lets the user press a title, drag down and let go, or click twice.
        if (release && found >= 0) Choose(open_, found);
        return true;
    }
    if (press) Close();  // a click elsewhere only closes the menu
    return press || y < kHeight;
}

bool MenuBar::Key(UiKey key, char letter, bool alt) {
    items_ = wm::MenuBar();
    if (!wm::MenuBarEnabled()) {
        Close();
        return false;
    }
    if (open_ < 0) {
        // With no menu open, only Alt with a title's mnemonic is taken; other keys return false.
        // The test of letter below keeps 0 from matching a title without a mnemonic.
        if (!alt) return false;
        for (size_t i = 0; i < items_.size(); ++i)
            if (letter && MnemonicOf(items_[i].text) == letter) {
                open_ = int(i), hot_ = -1, changed_ = true;
                return true;
            }
        return false;
    }
    const auto& list = items_[size_t(open_)].items;
    auto step = [&](int dir) {
        int n = int(list.size());
        for (int k = 1; k <= n; ++k) {
            // With nothing highlighted, down starts from -1 and up from 0, so they land on the
            // first and last item: for n = 5, up gives (0 - 1 + 20) % 5 = 4. Adding n * 4 keeps
            // the sum from going negative, which % would carry into the index.
            int i = ((hot_ < 0 ? (dir > 0 ? -1 : 0) : hot_) + dir * k + n * 4) % n;
            // Separators are stepped over, but greyed items can be highlighted. An empty list
            // never enters the loop.
            if (!list[size_t(i)].separator) {
                hot_ = i;
                break;
            }
        }
        changed_ = true;
    };
    switch (key) {
        case UiKey::Escape: Close(); break;
        case UiKey::Down: step(1); break;
        case UiKey::Up: step(-1); break;
        case UiKey::Left:
            // The size is added first so that stepping left from 0 wraps: with 4 titles, (0 + 4 -
            // 1) % 4 = 3.
            open_ = (open_ + int(items_.size()) - 1) % int(items_.size()), hot_ = -1, changed_ = true;
            break;
        case UiKey::Right: open_ = (open_ + 1) % int(items_.size()), hot_ = -1, changed_ = true; break;
        case UiKey::Return:
            // Without a highlight Return leaves the menu open.
            if (hot_ >= 0) Choose(open_, hot_);
            break;
        default:
            for (size_t i = 0; i < list.size(); ++i)
                if (letter && !list[i].separator && MnemonicOf(list[i].text) == letter) {
                    // The first item with the letter is chosen. If it is greyed, the menu closes
                    // and no command is sent.
                    Choose(open_, int(i));
                    break;
                }
    }
    // An open menu takes every key, even one that did nothing.
    return true;
}

bool MenuBar::TakeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
}
