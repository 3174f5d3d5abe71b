// The main window refuses to be minimized while a putt is under way.
#include <gtest/gtest.h>

#include "tests/headless_fixture.h"
#include "platform/window.h"
#include "shell/shell.h"

namespace {

using MainWindow = HeadlessTest<>;

// The window is registered with DefWindowProc, so the test calls WNDPROC directly to put the
// minimize command through the game's handling.
TEST_F(MainWindow, MinimizeIsRefusedOnlyWhileTheBallRolls) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "MinimizeTestMain";
    RegisterClass(&wc);
    HWND hWnd =
        CreateWindow("MinimizeTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr, nullptr, nullptr);

    // The refused case runs first because the window stays minimized after the second and nothing
    // restores it.
    ButtonSt[BT_PUTTING] = 1;
    WNDPROC(hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsIconic(hWnd)) << "refused during a putt";

    ButtonSt[BT_PUTTING] = 0;
    WNDPROC(hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(hWnd)) << "allowed once the ball rests";
}

}  // namespace
