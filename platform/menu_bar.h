// The menu bar and its popups, drawn in the look of the era above the client area and
// worked by mouse or keyboard. Every backend draws the same bar: it hands over the frame
// and the input in frame pixels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "wm_input.h"
#include "text_face.h"
#include "ui_keys.h"

class MenuBar {
public:
    static constexpr int kHeight = 20;

    // Draws the bar, and the open popup over the client image below it, into frame
    // (client width, kHeight + client height).
    void Draw(Surface& frame);
    // Mouse in frame pixels, which may lie outside the frame; true when the menu took the event.
    bool Mouse(bool press, bool release, int x, int y);
    // Keys; Alt+letter opens by mnemonic. letter: the key's character, lower case (0 for none),
    // which chooses by mnemonic when the key is none of the named ones. True when the menu
    // took the key.
    bool Key(UiKey key, char letter, bool alt);
    bool Open() const { return open_ >= 0; }
    // A popup may hang over the client area: redraw when the menu changes.
    bool TakeChanged();

private:
    struct Box {
        int x, y, w, h;
    };
    TextFace* Font();
    int TextWidth(const std::string& text);
    void Text(Surface& s, int x, int y, const std::string& text, uint32_t colour);
    std::vector<Box> Titles();
    Box Popup(int index);
    void Choose(int popup, int item);
    void Close();

    std::vector<wm::MenuBarItem> items_;
    std::unique_ptr<TextFace> font_;
    bool fontTried_ = false;
    int open_ = -1;  // popup shown
    int hot_ = -1;   // item highlighted in it
    bool changed_ = false;
};
