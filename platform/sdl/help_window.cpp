/*
 * Shows a help view in an SDL window that Open creates on demand and Close destroys. Handle passes
 * window events to the view, then redraws if the view reports a change, or closes the window if
 * the view is no longer open. Draw renders into image_, copies that to the window and rebuilds
 * hot_ from the view's hot spots.
 */
#include "help_window.h"

#include <algorithm>

namespace {

UiKey KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return UiKey::Escape;
        case SDLK_BACKSPACE: return UiKey::Backspace;
        case SDLK_LEFT: return UiKey::Left;
        case SDLK_UP: return UiKey::Up;
        case SDLK_DOWN: return UiKey::Down;
        case SDLK_PAGEUP: return UiKey::PageUp;
        case SDLK_PAGEDOWN: return UiKey::PageDown;
        case SDLK_SPACE: return UiKey::Space;
        case SDLK_HOME: return UiKey::Home;
        case SDLK_END: return UiKey::End;
        default: return UiKey::Other;
    }
}

}  // namespace

HelpWindow::~HelpWindow() { Close(); }

// Clearing window_ makes a repeated call harmless, as when the destructor runs after a close
// event, and lets Open create a new window later.
void HelpWindow::Close() {
    view_.Close();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void HelpWindow::Open(const std::string& file, int context) {
    if (!window_) {
        window_ = SDL_CreateWindow("Brackle Help", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 560, 520,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        // The view stays untouched on failure, and the next Open tries again.
        if (!window_) return;
    }
    view_.Open(file, context);
    Draw();
    SDL_RaiseWindow(window_);
}

// The view drawn at the size of the window's own image, then copied into it.
void HelpWindow::Draw() {
    // This drawing covers any pending change, so the flag is taken here to spare Handle a second
    // redraw.
    view_.TakeChanged();
    if (!window_) return;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    if (image_.w != s->w || image_.h != s->h) image_ = Surface(s->w, s->h);
    view_.Draw(image_);
    // The surface borrows image_'s pixels without copying them, so image_ must not be reallocated
    // before the blit. Rows are tightly packed: 560 pixels make a pitch of 2240 bytes.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(image_.px.data(), image_.w, image_.h, 32, image_.w * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    if (from) {
        SDL_BlitSurface(from, nullptr, s, nullptr);
        SDL_FreeSurface(from);
    }
    hot_.clear();
    for (const HelpView::Hot& h : view_.HotSpots())
        hot_.push_back({SDL_Rect{h.box.x, h.box.y, h.box.w, h.box.h}, h.topic});
    SDL_UpdateWindowSurface(window_);
}

void HelpWindow::Handle(const SDL_Event& e) {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The view gets the current size before the event, so clicks and scrolling are not judged by
    // an old one.
    view_.Resize(w, h);
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Close();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Draw();
            break;
        case SDL_MOUSEWHEEL: view_.Wheel(e.wheel.y); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) view_.Click(e.button.x, e.button.y);
            break;
        case SDL_KEYDOWN: view_.Key(KeyOf(e.key.keysym.sym), (e.key.keysym.mod & KMOD_ALT) != 0); break;
        default: break;
    }
    if (!view_.IsOpen()) Close();
    else if (view_.TakeChanged()) Draw();
}
