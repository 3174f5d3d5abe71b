// The help window: a separate, resizable window showing one topic of the help file with
// wrapped text, links to other topics, a Back button and scrolling.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "../help_file.h"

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
    int Topic() const { return topic_; }
    int Scroll() const { return scroll_; }
    const std::vector<Hot>& HotSpots() const { return hot_; }

private:
    void Close();
    void Show(int topic, bool remember);
    void Draw();
    void Back();
    void ScrollBy(int pixels);
    int Text(SDL_Surface* s, TTF_Font* f, const std::string& utf8, int x, int y, SDL_Color c, bool underline);

    SDL_Window* window_ = nullptr;
    TTF_Font* body_ = nullptr;
    TTF_Font* bold_ = nullptr;
    std::string file_;
    std::map<int, HelpTopic> topics_;
    std::vector<int> history_;
    int topic_ = 0;
    int scroll_ = 0;
    int contentHeight_ = 0;
    std::vector<Hot> hot_;
};
