// The built-in edit field on its own, the size and font of the new-game dialog's name
// field: editing keys, selection, the width limit, the text limit and its look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/headless_fixture.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

LRESULT PlainParent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, message, wParam, lParam);
}

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kNavy = RGB(0, 0, 128);

class EditTest : public HeadlessTest<> {
protected:
    void SetUp() override {
        WNDCLASS parent;
        parent.lpfnWndProc = PlainParent;
        parent.lpszClassName = "EditTestParent";
        RegisterClass(&parent);
        hParent = CreateWindow("EditTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 284, 266, nullptr, nullptr, nullptr,
                               nullptr);
        hFont = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                           DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
        hEdit = MakeField(WS_BORDER);
        SetFocus(hEdit);
    }
    void TearDown() override { DeleteObject(hFont); }
    HWND MakeField(DWORD style) {
        HWND h = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 104, 26, 146, 24, hParent,
                              reinterpret_cast<HMENU>(intptr_t(101)), nullptr, nullptr);
        SendMessage(h, WM_SETFONT, WPARAM(hFont), FALSE);
        return h;
    }

    void Set(const char* text) { SendMessage(hEdit, WM_SETTEXT, 0, LPARAM(text)); }
    void Type(const std::string& text) {
        for (unsigned char c : text) SendMessage(hEdit, WM_CHAR, c, 0);
    }
    void Key(WPARAM vk) { SendMessage(hEdit, WM_KEYDOWN, vk, 0); }
    void Select(int start, int end) { SendMessage(hEdit, EM_SETSEL, 0, MAKELPARAM(start, end)); }
    void Mouse(UINT message, int x) { SendMessage(hEdit, message, 0, MAKELPARAM(x, 12)); }
    std::string Text() {
        char buf[256];
        SendMessage(hEdit, WM_GETTEXT, sizeof buf, LPARAM(buf));
        return buf;
    }
    // Types one character at a time until the field refuses one; how many it took.
    int Fill(char c) {
        for (int n = 0; n < 200; ++n) {
            std::string before = Text();
            Type(std::string(1, c));
            if (Text() == before) return n;
        }
        return 200;
    }

    COLORREF Pixel(int x, int y) {
        UpdateWindow(hParent);
        HDC dc = GetDC(hEdit);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hEdit, dc);
        return c;
    }
    // How many pixels of the field's inside have a colour.
    int Count(COLORREF colour) {
        UpdateWindow(hParent);
        HDC dc = GetDC(hEdit);
        int n = 0;
        for (int y = 1; y < 23; ++y)
            for (int x = 1; x < 145; ++x) n += GetPixel(dc, x, y) == colour;
        ReleaseDC(hEdit, dc);
        return n;
    }

    HWND hParent = nullptr, hEdit = nullptr;
    HFONT hFont = nullptr;
};

TEST_F(EditTest, EditingKeysSelectionAndTyping) {
    struct Step {
        WPARAM key;  // 0: type `text` instead
        const char* text;
    };
    struct Case {
        const char* what;
        const char* start;
        int selStart, selEnd;  // -2: no EM_SETSEL, the caret where WM_SETTEXT leaves it
        std::vector<Step> steps;
        const char* want;
    };
    const Step home{VK_HOME, ""}, end{VK_END, ""}, left{VK_LEFT, ""}, right{VK_RIGHT, ""}, back{VK_BACK, ""},
        del{VK_DELETE, ""};
    auto type = [](const char* s) { return Step{0, s}; };
    const std::vector<Case> cases = {
        {"set text leaves the caret at the start", "Sam", -2, 0, {type("x")}, "xSam"},
        {"End then typing appends", "Sam", -2, 0, {end, type("my")}, "Sammy"},
        {"Left and Right move one character", "Sam", -2, 0, {end, left, type("x"), right, type("y")}, "Saxmy"},
        {"Left and Right stop at the ends", "Sam", -2, 0, {left, type("<"), end, right, right, type(">")}, "<Sam>"},
        {"Home after End", "Sam", -2, 0, {end, home, type("x")}, "xSam"},
        {"BackSpace removes before the caret", "Sam", -2, 0, {end, back, back}, "S"},
        {"BackSpace at the start does nothing", "Sam", -2, 0, {back}, "Sam"},
        {"Delete removes after the caret", "Sam", -2, 0, {del, right, del}, "a"},
        {"Delete at the end does nothing", "Sam", -2, 0, {end, del}, "Sam"},
        {"select all then typing replaces", "Sam", 0, -1, {type("Jo")}, "Jo"},
        {"a part selected is replaced", "Sam", 1, 2, {type("u")}, "Sum"},
        {"selection backwards is the same selection", "Sam", 2, 1, {type("u")}, "Sum"},
        {"BackSpace removes the selection only", "Sam", 0, 2, {back}, "m"},
        {"Delete removes the selection only", "Sam", 1, 3, {del}, "S"},
        {"Left collapses the selection to its start", "Sam", 1, 3, {left, type("x")}, "Sxam"},
        {"Right collapses the selection to its end", "Sam", 0, 1, {right, type("x")}, "Sxam"},
        {"an end past the text is the end", "Sam", 1, 99, {type("!")}, "S!"},
        {"control characters are not text", "Sam", 0, -1, {type("\x08\x09\x0d\x1b\x7f")}, "Sam"},
        {"a percent sign stays a percent sign", "", -2, 0, {type("100%d %s%%")}, "100%d %s%%"},
        {"Windows-1252 letters are kept byte for byte", "", -2, 0, {type("Zo\xEB \x80\x9C")}, "Zo\xEB \x80\x9C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.start);
        if (c.selStart != -2) Select(c.selStart, c.selEnd);
        for (const Step& s : c.steps) {
            if (s.key) Key(s.key);
            else Type(s.text);
        }
        EXPECT_EQ(Text(), c.want);
    }
}

TEST_F(EditTest, TextThatWouldNotFitTheFieldIsRefusedByWidthNotByCount) {
    const int wide = Fill('W');
    EXPECT_GT(wide, 5);
    EXPECT_LT(wide, 20);
    EXPECT_EQ(Text(), std::string(size_t(wide), 'W'));
    // Nowhere else either: in the middle the field refuses just the same.
    Key(VK_HOME);
    Type("W");
    EXPECT_EQ(Text(), std::string(size_t(wide), 'W'));
    // Over a selection, what counts is the width after the replacement: a W for an i of
    // a full field is refused and the selection stays; a W for everything is taken.
    Key(VK_END);
    const int topUp = Fill('i');
    const std::string full = std::string(size_t(wide), 'W') + std::string(size_t(topUp), 'i');
    ASSERT_GT(topUp, 0);
    Select(wide, wide + 1);
    SetFocus(hEdit);
    const int selected = Count(kNavy);
    EXPECT_GT(selected, 0);
    Type("W");
    EXPECT_EQ(Text(), full);
    EXPECT_EQ(Count(kNavy), selected);
    Select(0, -1);
    Type("W");
    EXPECT_EQ(Text(), "W");
    // Room made by a deletion is room again.
    Set("");
    Fill('W');
    Key(VK_BACK);
    Type("W");
    EXPECT_EQ(Text(), std::string(size_t(wide), 'W'));

    Set("");
    const int narrow = Fill('i');
    EXPECT_GT(narrow, 2 * wide);
    // Text set from outside is not cut; only typing is held to the width.
    const std::string longer(80, 'W');
    Set(longer.c_str());
    EXPECT_EQ(Text(), longer);
}

TEST_F(EditTest, GetTextCopiesAtMostOneLessThanTheBufferAndAZero) {
    Set("abcdefghijklmnopqrstuvwxyz0123");
    struct Case {
        WPARAM size;
        LRESULT copied;
        const char* want;
    };
    const Case cases[] = {{26, 25, "abcdefghijklmnopqrstuvwxy"},
                          {31, 30, "abcdefghijklmnopqrstuvwxyz0123"},
                          {64, 30, "abcdefghijklmnopqrstuvwxyz0123"},
                          {2, 1, "a"},
                          {1, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buf[70];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(SendMessage(hEdit, WM_GETTEXT, c.size, LPARAM(buf)), c.copied);
        EXPECT_STREQ(buf, c.want);
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
    }
    char untouched = '#';
    EXPECT_EQ(SendMessage(hEdit, WM_GETTEXT, 0, LPARAM(&untouched)), 0);
    EXPECT_EQ(untouched, '#');
}

// What a backend with a keyboard of its own (a phone's) learns of the field being typed in.
TEST_F(EditTest, TheFieldWithTheKeyboardIsReportedWithItsSelectionAndPlace) {
    Set("Sam");
    Select(2, 1);
    wm::EditFocus f;
    ASSERT_TRUE(wm::FocusedEdit(&f));
    EXPECT_EQ(f.field, hEdit);
    EXPECT_EQ(f.text, "Sam");
    EXPECT_EQ(SendMessage(hEdit, EM_GETSEL, 0, 0), MAKELONG(1, 2));
    EXPECT_EQ(std::make_pair(f.selStart, f.selEnd), std::make_pair(1, 2));
    EXPECT_EQ(std::vector<long>({long(f.rect.left), long(f.rect.top), long(f.rect.right), long(f.rect.bottom)}),
              std::vector<long>({104, 26, 250, 50}));
    SetFocus(hParent);
    EXPECT_FALSE(wm::FocusedEdit(&f)) << "the focus on another window";
    ShowWindow(hEdit, SW_HIDE);
    SetFocus(hEdit);
    EXPECT_FALSE(wm::FocusedEdit(&f)) << "a hidden field";
}

TEST_F(EditTest, MousePressPlacesTheCaretAndDragSelects) {
    Set("Sam");
    // A press past the text puts the caret at its end, with nothing selected.
    Mouse(WM_LBUTTONDOWN, 140);
    Mouse(WM_LBUTTONUP, 140);
    Type("!");
    EXPECT_EQ(Text(), "Sam!");
    // A press before the first letter puts it at the start.
    Mouse(WM_LBUTTONDOWN, 1);
    Mouse(WM_LBUTTONUP, 1);
    Type("<");
    EXPECT_EQ(Text(), "<Sam!");
    // A drag across selects; the field holds the mouse, so a drag beyond it reaches the end.
    Mouse(WM_LBUTTONDOWN, 2);
    Mouse(WM_MOUSEMOVE, 300);
    Mouse(WM_LBUTTONUP, 300);
    Type("Jo");
    EXPECT_EQ(Text(), "Jo");
    Mouse(WM_LBUTTONDOWN, 140);
    Mouse(WM_MOUSEMOVE, -40);
    Mouse(WM_LBUTTONUP, -40);
    Key(VK_BACK);
    EXPECT_EQ(Text(), "");
    // The press takes the focus from whichever window had it.
    SetFocus(hParent);
    Mouse(WM_LBUTTONDOWN, 10);
    Mouse(WM_LBUTTONUP, 10);
    EXPECT_EQ(GetFocus(), hEdit);
}

TEST_F(EditTest, FrameTextSelectionAndCaretAsPainted) {
    // Empty and focused: a black frame, white inside, the caret a one-pixel bar at the start.
    Set("");
    for (auto [x, y] : {std::pair{0, 0}, {145, 0}, {0, 23}, {145, 23}, {70, 0}, {0, 12}})
        EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(Pixel(3, 12), kBlack);
    EXPECT_EQ(Pixel(4, 12), kWhite);
    EXPECT_EQ(Pixel(2, 12), kWhite);
    EXPECT_EQ(Count(kBlack), 15) << "the caret is one cell of the font high";
    EXPECT_EQ(Count(kWhite), 144 * 22 - 15);

    // Without the focus there is no caret.
    SetFocus(hParent);
    EXPECT_EQ(Count(kWhite), 144 * 22);

    // Text shows black on white; the selection white on navy, and only while focused.
    Set("Sam");
    const int ink = Count(kBlack);
    EXPECT_GT(ink, 20);
    Select(0, -1);
    EXPECT_EQ(Count(kNavy), 0);
    SetFocus(hEdit);
    const int navy = Count(kNavy);
    EXPECT_GT(navy, 0);
    EXPECT_EQ(Count(kBlack), 15) << "only the caret, after the selection";
    SetFocus(hParent);
    EXPECT_EQ(Count(kNavy), 0);
    EXPECT_EQ(Count(kBlack), ink);

    // Without WS_BORDER the field is all white.
    HWND plain = MakeField(0);
    HDC dc = GetDC(plain);
    UpdateWindow(hParent);
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 145, 23), kWhite);
    ReleaseDC(plain, dc);
}

}  // namespace
