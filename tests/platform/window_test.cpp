// The window manager's bookkeeping: a destroyed window is freed with everything it owns,
// and a handle kept after it (as the game keeps hOldWnd) names nothing from then on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/headless_fixture.h"
#include "platform/wm_input.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wm_internal.h"

namespace {

std::map<HWND, int> gReceived;  // messages each window's procedure was given

LRESULT CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++gReceived[hWnd];
    return DefWindowProc(hWnd, message, wParam, lParam);
}

using Windows = HeadlessTest<>;

TEST_F(Windows, DestroyedWindowsAreFreedAndTheirHandlesNeverNameAnotherWindow) {
    WNDCLASS wc;
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "WindowTestBox";
    RegisterClass(&wc);
    const int before = wm::LiveWindows();
    const size_t timers = wm::Timers().size();

    // A small dialog's shape: a popup with three controls, one with a timer and a message waiting.
    auto open = [] {
        HWND box = CreateWindow("WindowTestBox", "", WS_POPUP | WS_VISIBLE, 184, 58, 284, 266, nullptr, nullptr,
                                nullptr, nullptr);
        std::vector<HWND> made{box};
        for (int id : {3003, 3004, 1009})
            made.push_back(CreateWindow("WindowTestBox", "", WS_CHILD | WS_VISIBLE, 10 * (id % 10), 20, 16, 16, box,
                                        reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr));
        SetTimer(made[1], 20, 30, nullptr);
        PostMessage(made[2], WM_COMMAND, 1, 0);
        return made;
    };

    std::vector<HWND> first = open();
    const HWND staleBox = first[0], staleOption = first[1];  // kept, as hOldWnd is
    HDC held = GetDC(staleOption);                           // a DC not given back in time
    ASSERT_NE(held, nullptr);
    DestroyWindow(staleBox);

    std::set<HWND> handles(first.begin(), first.end());
    for (int i = 1; i < 1000; ++i) {
        std::vector<HWND> made = open();
        for (HWND h : made) EXPECT_TRUE(handles.insert(h).second) << "a handle given twice, opening " << i;
        DestroyWindow(made[0]);
    }
    EXPECT_EQ(wm::LiveWindows(), before) << "records of destroyed windows are still held";
    EXPECT_EQ(wm::Timers().size(), timers);

    gReceived.clear();
    RECT client;
    EXPECT_FALSE(GetClientRect(staleOption, &client));
    EXPECT_EQ(GetParent(staleOption), nullptr);
    EXPECT_EQ(GetDlgItem(staleBox, 3003), nullptr);
    EXPECT_EQ(GetWindowWord(staleOption, GWW_ID), 0);
    EXPECT_EQ(SendMessage(staleOption, WM_PAINT, 0, 0), 0);
    EXPECT_FALSE(PostMessage(staleOption, WM_COMMAND, 1, 0));
    EXPECT_EQ(SetTimer(staleOption, 20, 30, nullptr), 0u);
    EXPECT_EQ(GetDC(staleOption), nullptr);
    EXPECT_TRUE(gReceived.empty()) << "a stale handle reached a procedure";

    // The held DC outlived the image it drew on: it draws and reads nothing now.
    RECT all{0, 0, 16, 16};
    FillRect(held, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(held, 0, 0), CLR_INVALID);
    ReleaseDC(staleOption, held);
}

// What a held button saw: each mouse message with its point in the button's own pixels.
std::vector<std::string> gHeld;

LRESULT HoldingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* what = message == WM_LBUTTONDOWN ? "down"
                       : message == WM_MOUSEMOVE ? "move"
                       : message == WM_LBUTTONUP ? "up"
                                                 : nullptr;
    if (what)
        gHeld.push_back(std::string(what) + " " + std::to_string(int16_t(LOWORD(lParam))) + "," +
                        std::to_string(int16_t(HIWORD(lParam))));
    if (message == WM_LBUTTONDOWN) SetCapture(hWnd);
    if (message == WM_LBUTTONUP) ReleaseCapture();
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// A quick drag: the press, a move over the menu bar and the release above the window all
// arrive before the press is handled. The capture the press sets still holds every one.
TEST_F(Windows, ACaptureHoldsTheMouseEventsQueuedBehindThePress) {
    WNDCLASS wc;
    wc.lpfnWndProc = HoldingProc;
    wc.lpszClassName = "WindowTestHolder";
    RegisterClass(&wc);
    HWND top =
        CreateWindow("WindowTestHolder", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr, nullptr, nullptr);
    CreateWindow("WindowTestHolder", "", WS_CHILD | WS_VISIBLE, 130, 4, 110, 28, top,
                 reinterpret_cast<HMENU>(intptr_t(1002)), nullptr, nullptr);
    gHeld.clear();
    wm::InputMouse(wm::Mouse::Press, 150, 10);
    wm::InputMouse(wm::Mouse::Move, 150, -8);
    wm::InputMouse(wm::Mouse::Release, 150, -30);
    constexpr UINT kEndOfQueue = 0x0400;  // a message of our own after the input
    PostMessage(top, kEndOfQueue, 0, 0);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) && !(m.hwnd == top && m.message == kEndOfQueue)) DispatchMessage(&m);
    EXPECT_EQ(gHeld, (std::vector<std::string>{"down 20,6", "move 20,-12", "up 20,-34"}));
}

// What the test fixture relies on: whatever one test leaves, the next begins with no window,
// timer, queued message or quit.
TEST_F(Windows, AResetLeavesNothingForTheNextTest) {
    WNDCLASS wc;
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "WindowTestLeftover";
    RegisterClass(&wc);
    HWND top = CreateWindow("WindowTestLeftover", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr, nullptr,
                            nullptr);
    HWND child = CreateWindow("WindowTestLeftover", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top,
                              reinterpret_cast<HMENU>(intptr_t(7)), nullptr, nullptr);
    CreateWindow("WindowTestLeftover", "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, top, nullptr, nullptr, nullptr);
    SetTimer(child, 1, 100, nullptr);
    SetFocus(child);
    SetCapture(child);
    PostMessage(child, WM_COMMAND, 1, 0);
    wm::InputMouse(wm::Mouse::Press, 20, 20);  // queued without a window until it is taken out
    PostQuitMessage(3);

    wm_detail::ResetWindowManager();
    EXPECT_EQ(wm::LiveWindows(), 0);
    EXPECT_TRUE(wm::Timers().empty());
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(wm::MouseCaptured());

    // A window where the press was: the first message it gets is the one posted after the reset.
    gReceived.clear();
    HWND fresh = CreateWindow("WindowTestLeftover", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr,
                              nullptr, nullptr);
    constexpr UINT kEndOfQueue = 0x0400;
    PostMessage(fresh, kEndOfQueue, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.hwnd, fresh);
    EXPECT_EQ(m.message, kEndOfQueue);
    // With the queue empty a quit would come next; the new window's first paint comes instead.
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0)) << "the quit survived the reset";
    EXPECT_EQ(m.hwnd, fresh);
    EXPECT_EQ(m.message, UINT(WM_PAINT));
}

}  // namespace
