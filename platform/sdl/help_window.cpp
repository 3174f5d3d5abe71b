#include "help_window.h"

#include <algorithm>

#include "../font_folder.h"

namespace {

constexpr int kMargin = 16, kBar = 36;
const SDL_Color kInk{0, 0, 0, 255}, kLink{0, 0, 160, 255}, kGreyInk{96, 96, 96, 255};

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

}  // namespace

HelpWindow::~HelpWindow() { Close(); }

void HelpWindow::Close() {
    if (body_) TTF_CloseFont(body_);
    if (bold_) TTF_CloseFont(bold_);
    if (window_) SDL_DestroyWindow(window_);
    body_ = bold_ = nullptr;
    window_ = nullptr;
    history_.clear();
}

void HelpWindow::Open(const std::string& file, int context) {
    if (!window_) {
        window_ = SDL_CreateWindow("Brackle Help", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 560, 520,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!window_) return;
        if (!TTF_WasInit()) TTF_Init();
        body_ = TTF_OpenFont(FONT_FOLDER "LiberationSerif-Regular.ttf", 16);
        bold_ = TTF_OpenFont(FONT_FOLDER "LiberationSans-Bold.ttf", 18);
    }
    file_ = file;
    topics_ = ReadHelpFile(file);
    history_.clear();
    Show(context, false);
    SDL_RaiseWindow(window_);
}

void HelpWindow::Show(int topic, bool remember) {
    if (remember && topic_) history_.push_back(topic_);
    topic_ = topic;
    scroll_ = 0;
    Draw();
}

int HelpWindow::Text(SDL_Surface* s, TTF_Font* f, const std::string& utf8, int x, int y, SDL_Color c, bool underline) {
    if (!f || utf8.empty()) return 0;
    SDL_Surface* t = TTF_RenderUTF8_Blended(f, utf8.c_str(), c);
    if (!t) return 0;
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, s, &at);
    if (underline) {
        SDL_Rect line{x, y + TTF_FontAscent(f) + 2, t->w, 1};
        SDL_FillRect(s, &line, SDL_MapRGB(s->format, c.r, c.g, c.b));
    }
    int w = t->w;
    SDL_FreeSurface(t);
    return w;
}

void HelpWindow::Draw() {
    if (!window_) return;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    const int width = s->w;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    hot_.clear();

    // Topic text, wrapped to the width, below the bar and moved by the scroll.
    int y = kBar + 12 - scroll_;
    auto it = topics_.find(topic_);
    if (it == topics_.end()) {
        std::string why = topics_.empty() ? "The help file " + file_ + " could not be read."
                                          : "There is no help topic " + std::to_string(topic_) + ".";
        Text(s, body_, why, kMargin, y, kInk, false);
        y += 24;
    } else {
        Text(s, bold_, it->second.title, kMargin, y, kInk, false);
        y += 34;
        const int lineH = body_ ? TTF_FontLineSkip(body_) : 18;
        for (const auto& para : it->second.paragraphs) {
            int x = kMargin;
            for (const HelpSpan& span : para)
                for (const std::string& word : Words(span.text)) {
                    int w = 0, h = 0;
                    if (body_) TTF_SizeUTF8(body_, word.c_str(), &w, &h);
                    if (x + w > width - kMargin && x > kMargin) {
                        x = kMargin;
                        y += lineH;
                    }
                    Text(s, body_, word, x, y, span.link ? kLink : kInk, span.link != 0);
                    if (span.link && y >= kBar) hot_.push_back({SDL_Rect{x, y, w, lineH}, span.link});
                    x += w;
                }
            y += lineH + 10;
        }
    }
    contentHeight_ = y + scroll_ - kBar;

    // The bar with the Back button stays on top.
    SDL_Rect bar{0, 0, width, kBar};
    SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 192, 192, 192));
    SDL_Rect edge{0, kBar - 1, width, 1};
    SDL_FillRect(s, &edge, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_Rect back{8, 6, 70, kBar - 12};
    SDL_FillRect(s, &back, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_Rect face{back.x + 1, back.y + 1, back.w - 2, back.h - 2};
    SDL_FillRect(s, &face, SDL_MapRGB(s->format, 224, 224, 224));
    Text(s, bold_, "Back", back.x + 14, back.y + 2, history_.empty() ? kGreyInk : kInk, false);
    hot_.push_back({back, 0});
    SDL_UpdateWindowSurface(window_);
}

void HelpWindow::Back() {
    if (history_.empty()) return;
    int back = history_.back();
    history_.pop_back();
    Show(back, false);
}

// Never past the top, nor so far that the end of the topic leaves the bottom edge.
void HelpWindow::ScrollBy(int pixels) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int most = std::max(0, contentHeight_ - (h - kBar));
    scroll_ = std::clamp(scroll_ + pixels, 0, most);
    Draw();
}

void HelpWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Close();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Draw();
            break;
        case SDL_MOUSEWHEEL: ScrollBy(-e.wheel.y * 40); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            for (const Hot& h : hot_) {
                SDL_Point p{e.button.x, e.button.y};
                if (!SDL_PointInRect(&p, &h.box)) continue;
                if (h.topic) Show(h.topic, true);
                else Back();
                break;
            }
            break;
        case SDL_KEYDOWN: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const int page = std::max(40, h - kBar - 40);
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: Close(); break;
                case SDLK_BACKSPACE: Back(); break;
                case SDLK_LEFT:
                    if (e.key.keysym.mod & KMOD_ALT) Back();
                    break;
                case SDLK_UP: ScrollBy(-40); break;
                case SDLK_DOWN: ScrollBy(40); break;
                case SDLK_PAGEUP: ScrollBy(-page); break;
                case SDLK_PAGEDOWN:
                case SDLK_SPACE: ScrollBy(page); break;
                case SDLK_HOME: ScrollBy(-contentHeight_); break;
                case SDLK_END: ScrollBy(contentHeight_); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}
