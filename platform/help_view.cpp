/*
 * Lays out, paints and navigates one help topic at a time. Draw does layout and painting in a
 * single pass and leaves behind the boxes that Click searches and the content height that ScrollBy
 * clamps to, so both work from the last drawing. Changing topic or scrolling sets changed_, which
 * TakeChanged reports once so that the owner draws again. The fonts are held only between Open and
 * Close.
 */
#include "help_view.h"

#include <algorithm>

#include "gdi_internal.h"

namespace {

constexpr int kMargin = 16, kBar = 36;
constexpr uint32_t kInk = 0x000000, kLink = 0x0000A0, kGreyInk = 0x606060;

// Cuts after each space and leaves it on the word before, so words drawn end to end need no extra
// gap: "to be" gives "to " and "be".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        word += c;
        if (c == ' ') {
            out.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// Clips to the surface, so boxes may lie partly or wholly outside it, as scrolled text does.
void Fill(Surface& s, int x, int y, int w, int h, uint32_t c) {
    for (int j = std::max(0, y); j < std::min(s.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(s.w, x + w); ++i) s.px[size_t(j) * s.w + i] = c;
}

// A line of text at (x, y), underlined for a link; its width.
int Text(Surface& s, TextFace* f, const std::string& utf8, int x, int y, uint32_t colour, bool underline) {
    if (!f || utf8.empty()) return 0;
    const int w = f->Width(utf8);
    if (w == 0) return 0;  // nothing rendered
    f->Blend(s, x, y, utf8, colour);
    if (underline) Fill(s, x, y + f->Ascent() + 2, w, 1, colour);
    return w;
}

}  // namespace

void HelpView::Open(const std::string& file, int context) {
    // A second request while the window is open keeps the fonts and only changes the file and
    // topic.
    if (!open_) {
        open_ = true;
        body_ = OpenTextFace(HelpBodyFace());
        bold_ = OpenTextFace(HelpTitleFace());
    }
    file_ = file;
    topics_ = ReadHelpFile(file);
    history_.clear();
    Show(context, false);
}

void HelpView::Close() {
    open_ = false;
    body_.reset();
    bold_.reset();
    history_.clear();
}

void HelpView::Resize(int w, int h) {
    width_ = w;
    height_ = h;
}

void HelpView::Show(int topic, bool remember) {
    // Topic 0 means nothing was shown before, so there is nothing to go back to.
    if (remember && topic_) history_.push_back(topic_);
    topic_ = topic;
    scroll_ = 0;
    changed_ = true;
}

void HelpView::Draw(Surface& s) {
    const int width = s.w;
    Fill(s, 0, 0, s.w, s.h, 0xFFFFFF);
    // The boxes are in window coordinates, so scroll and width changes make the old ones useless.
    hot_.clear();

    // Topic text, wrapped to the width, below the bar and moved by the scroll.
    int y = kBar + 12 - scroll_;
    auto it = topics_.find(topic_);
    if (it == topics_.end()) {
        // No topics at all means the file gave nothing; otherwise only this number is missing.
        std::string why = topics_.empty() ? "The help file " + file_ + " could not be read."
                                          : "There is no help topic " + std::to_string(topic_) + ".";
        Text(s, body_.get(), why, kMargin, y, kInk, false);
        y += 24;
    } else {
        Text(s, bold_.get(), it->second.title, kMargin, y, kInk, false);
        y += 34;
        const int lineH = body_ ? body_->LineSkip() : 18;
        for (const auto& para : it->second.paragraphs) {
            int x = kMargin;
            for (const HelpSpan& span : para)
                for (const std::string& word : Words(span.text)) {
                    const int w = body_ ? body_->Width(word) : 0;
                    // With a width of 400 the limit is 384: a word 50 wide at x = 340 would end at
                    // 390 and moves to the next line. A word too wide for any line stays at the
                    // margin, as wrapping it would only leave an empty line.
                    if (x + w > width - kMargin && x > kMargin) {
                        x = kMargin;
                        y += lineH;
                    }
                    Text(s, body_.get(), word, x, y, span.link ? kLink : kInk, span.link != 0);
                    // A line whose top is under the bar gets no box, so a click on the bar cannot
                    // follow a hidden link.
                    if (span.link && y >= kBar) hot_.push_back({Rect{x, y, w, lineH}, span.link});
                    x += w;
                }
            y += lineH + 10;
        }
    }
    // Adding scroll_ back makes the height the same at any scroll position: y ending at 500 with a
    // scroll of 100 gives 564.
    contentHeight_ = y + scroll_ - kBar;

    // The bar with the Back button stays on top.
    Fill(s, 0, 0, width, kBar, 0xC0C0C0);
    Fill(s, 0, kBar - 1, width, 1, 0x000000);
    const Rect back{8, 6, 70, kBar - 12};
    Fill(s, back.x, back.y, back.w, back.h, 0x000000);
    Fill(s, back.x + 1, back.y + 1, back.w - 2, back.h - 2, 0xE0E0E0);
    Text(s, bold_.get(), "Back", back.x + 14, back.y + 2, history_.empty() ? kGreyInk : kInk, false);
    hot_.push_back({back, 0});
}

void HelpView::Back() {
    if (history_.empty()) return;
    int back = history_.back();
    history_.pop_back();
    // Not remembered, or the topic just left would go back on the history and Back would swing
    // between two topics.
    Show(back, false);
}

// Never past the top, nor so far that the end of the topic leaves the bottom edge.
void HelpView::ScrollBy(int pixels) {
    // Content 900 high in a window 400 high shows 364 below the bar, so the scroll stops at 536.
    // Content that fits cannot scroll.
    int most = std::max(0, contentHeight_ - (height_ - kBar));
    scroll_ = std::clamp(scroll_ + pixels, 0, most);
    changed_ = true;
}

void HelpView::Click(int x, int y) {
    for (const Hot& h : hot_) {
        if (x < h.box.x || y < h.box.y || x >= h.box.x + h.box.w || y >= h.box.y + h.box.h) continue;
        if (h.topic) Show(h.topic, true);
        else Back();
        break;
    }
}

void HelpView::Wheel(int steps) { ScrollBy(-steps * 40); }

void HelpView::Key(UiKey key, bool alt) {
    // A page keeps 40 pixels of the previous view in sight, and is never under 40 in a small
    // window: 400 high gives 324.
    const int page = std::max(40, height_ - kBar - 40);
    switch (key) {
        case UiKey::Escape: Close(); break;
        case UiKey::Backspace: Back(); break;
        case UiKey::Left:
            if (alt) Back();
            break;
        case UiKey::Up: ScrollBy(-40); break;
        case UiKey::Down: ScrollBy(40); break;
        case UiKey::PageUp: ScrollBy(-page); break;
        case UiKey::PageDown:
        case UiKey::Space: ScrollBy(page); break;
        // ScrollBy clamps, so a step as large as the whole content stops at the edge.
        case UiKey::Home: ScrollBy(-contentHeight_); break;
        case UiKey::End: ScrollBy(contentHeight_); break;
        default: break;
    }
}

bool HelpView::TakeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
}
