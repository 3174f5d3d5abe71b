// The help window: a separate, resizable window of its own showing the help view, its
// events handed over to it.
#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "../gdi_internal.h"
#include "../help_view.h"

class HelpWindow {
public:
    ~HelpWindow();
    // Opens (or raises) the window at a topic of the file.
    void Open(const std::string& file, int context);
    bool Owns(Uint32 windowId) const { return window_ && SDL_GetWindowID(window_) == windowId; }
    // Events of its own window.
    void Handle(const SDL_Event& e);

    // What the window shows: the topic, and where a click leads.
    struct Hot {
        SDL_Rect box;
        int topic;  // 0: the Back button
    };
    bool IsOpen() const { return window_ != nullptr; }
    int Topic() const { return view_.Topic(); }
    int Scroll() const { return view_.Scroll(); }
    const std::vector<Hot>& HotSpots() const { return hot_; }

private:
    void Close();
    void Draw();

    SDL_Window* window_ = nullptr;
    HelpView view_;
    Surface image_;  // the view as drawn, copied into the window
    std::vector<Hot> hot_;
};
