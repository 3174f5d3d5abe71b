// What the help window shows and how it answers: one topic of the help file with wrapped
// text, links to other topics, a Back button and scrolling, drawn into an image of the
// window's size. The backend owns the window and hands over its clicks, wheel and keys.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "help_file.h"
#include "text_face.h"
#include "ui_keys.h"

struct Surface;

class HelpView {
public:
    // Shows a topic of the file, its history forgotten.
    void Open(const std::string& file, int context);
    void Close();
    bool IsOpen() const { return open_; }
    // The window's size in pixels, for scrolling: set before input is handed over.
    void Resize(int w, int h);
    // Draws the whole window (s.w wide), which also lays out where clicks lead.
    void Draw(Surface& s);
    void Click(int x, int y);       // the left button went down
    void Wheel(int steps);          // positive: away from the reader
    void Key(UiKey key, bool alt);  // Escape closes
    // The view has changed and is to be drawn again.
    bool TakeChanged();

    struct Rect {
        int x, y, w, h;
    };
    struct Hot {
        Rect box;
        int topic;  // 0: the Back button
    };
    int Topic() const { return topic_; }
    int Scroll() const { return scroll_; }
    const std::vector<Hot>& HotSpots() const { return hot_; }

private:
    void Show(int topic, bool remember);
    void Back();
    void ScrollBy(int pixels);

    bool open_ = false;
    std::unique_ptr<TextFace> body_, bold_;
    std::string file_;
    std::map<int, HelpTopic> topics_;
    std::vector<int> history_;
    int topic_ = 0;
    int scroll_ = 0;
    int contentHeight_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Hot> hot_;
    bool changed_ = false;
};
