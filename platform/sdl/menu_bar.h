// The menu bar and its popups, drawn in the look of the era above the client area and
// worked by mouse or keyboard.
#pragma once
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "../backend.h"

class MenuBar {
public:
    static constexpr int kHeight = 20;

    ~MenuBar();
    // Draws the bar, and the open popup over the client image below it, into frame
    // (client width, kHeight + client height).
    void Draw(Surface& frame);
    // Mouse in frame pixels, which may lie outside the frame; true when the menu took the event.
    bool Mouse(bool press, bool release, int x, int y);
    // Keys; Alt+letter opens by mnemonic. Returns true when the menu took the key.
    bool Key(SDL_Keycode key, bool alt);
    bool Open() const { return open_ >= 0; }
    // A popup may hang over the client area: redraw when the menu changes.
    bool TakeChanged();

private:
    struct Box {
        int x, y, w, h;
    };
    TTF_Font* Font();
    int TextWidth(const std::string& text);
    void Text(Surface& s, int x, int y, const std::string& text, uint32_t colour);
    std::vector<Box> Titles();
    Box Popup(int index);
    void Choose(int popup, int item);
    void Close();

    std::vector<wm::MenuBarItem> items_;
    TTF_Font* font_ = nullptr;
    int open_ = -1;  // popup shown
    int hot_ = -1;   // item highlighted in it
    bool changed_ = false;
};
