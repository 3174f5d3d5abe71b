// The aiming dial's arithmetic, the marker and meter drawing, and the push buttons'
// press tracking with its lopsided inside test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/bmp_reader.h"
#include "tests/headless_fixture.h"
#include "tests/surface_check.h"
#include "controls/controls.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/window.h"

namespace {

// Both the screen and the expected image start filled with this colour, so a pixel painted outside
// the expected pictures shows up as a difference.
constexpr uint32_t kUntouched = 0x123456;

using surfacecheck::ExpectSame;
using surfacecheck::PaintFile;

TEST(Dial, PressPointsGiveTheirAimAndMarker) {
    struct Row {
        int x, y, led, marker;
    };
    // The aim grows from left of the centre through below (about 90) and right (180) to above
    // (270). The seam lies on the left edge: row 22 gives 359 and row 23, one pixel lower, gives
    // 2. Both still land on marker 0.
    const Row rows[] = {
        {24, 22, 270, 27},  // the centre itself
        {24, 0, 270, 27},  {24, 43, 89, 9},   {47, 22, 180, 18}, {0, 22, 359, 0},   {0, 23, 2, 0},
        {23, 23, 45, 5},   {25, 23, 134, 13}, {23, 21, 314, 31}, {25, 21, 225, 23},
    };
    for (const Row& r : rows) {
        const INT led = LedFromPress(r.x, r.y);
        EXPECT_EQ(led, r.led) << "press at " << r.x << "," << r.y;
        EXPECT_EQ(MarkerFromLed(led), r.marker) << "press at " << r.x << "," << r.y;
    }
}

TEST(Dial, MarkerPlaceRoundsToTheNearestTenDegreesAndWrapsAtTheTop) {
    // Halves round up: 14 gives 1 and 15 gives 2. From 355 on the rounding would reach 36, one
    // past the last marker, so it wraps to 0.
    const std::pair<INT, INT> rows[] = {{0, 0},  {4, 0},    {5, 1},    {14, 1},  {15, 2},
                                        {90, 9}, {344, 34}, {354, 35}, {355, 0}, {359, 0}};
    for (auto [led, marker] : rows) EXPECT_EQ(MarkerFromLed(led), marker) << "Led " << led;
}

// The divisor a hair short of two pi shapes which values a press can give.
TEST(Dial, EveryPressOfTheDialGivesAimsTwoToThreeFiftyNineAndReachesEveryMarker) {
    std::set<int> aims, markers;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 48; ++x) {
            const INT led = LedFromPress(x, y);
            aims.insert(led);
            markers.insert(MarkerFromLed(led));
        }
    // The set is ordered, so its first and last elements are the smallest and largest aim any
    // press gave.
    EXPECT_EQ(*aims.begin(), 2);
    EXPECT_EQ(*aims.rbegin(), 359);
    // These aims fall between the whole-pixel presses. A change to the divisor or the rounding
    // would move the gaps, even if the limits and the 36 markers stayed the same.
    for (int never : {0, 1, 90, 91, 178, 179, 181, 268, 269, 271, 358}) EXPECT_EQ(aims.count(never), 0u) << never;
    EXPECT_EQ(markers.size(), 36u);
}

// The marker, the ring's ball and the meter bars on a plain 480 x 428 client image.
class InstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameGlobals();
        // The DC draws straight into the screen surface, so the tests can compare its pixels
        // without a window.
        hDC = gdi::MakeWindowDC(nullptr, &screen, 0, 0, RECT{0, 0, 480, 428});
    }
    void TearDown() override {
        gdi::FreeWindowDC(hDC);
        ResetGameGlobals();
    }
    void Blank() {
        std::fill(screen.px.begin(), screen.px.end(), kUntouched);
        // The expected image is cleared along with the screen, so each check covers just what was
        // drawn since the last call.
        want = Surface(480, 428, kUntouched);
    }
    Surface screen{480, 428, kUntouched}, want{480, 428, kUntouched};
    HDC hDC = nullptr;
};

TEST_F(InstrumentTest, MarkerMovesByErasingTheOldPlaceAndRedrawsTheBallLast) {
    // Aim 90 rounds to marker 9, which is already Oldpos, so the marker stays in its place and no
    // blank is left behind.
    Led = 90, Oldpos = 9;
    Blank();
    UpdateLed(nullptr, hDC);
    PaintFile(want, "DirObj", Dirx[9], Diry[9]);
    PaintFile(want, "DirBall", 381, 377);
    ExpectSame(screen, want);
    EXPECT_EQ(Oldpos, 9);

    // Place 0 overlaps the ring's ball; the ball must stay whole.
    Led = 357;
    Blank();
    UpdateLed(nullptr, hDC);
    // The order matters where pictures overlap: the blank goes over old place 9, then the marker
    // at place 0, since 357 rounds up to 36 and wraps, and the ball last on top.
    PaintFile(want, "DirNull", Dirx[9], Diry[9]);
    PaintFile(want, "DirObj", Dirx[0], Diry[0]);
    PaintFile(want, "DirBall", 381, 377);
    ExpectSame(screen, want);
    EXPECT_EQ(Oldpos, 0);
}

TEST_F(InstrumentTest, MeterShowsThePowerInBothBarsAndStepsOneSegmentAtATime) {
    // Start-up: segments 1 to 3 lit, their tops at 410, 405 and 400.
    PowerMeter = 3, OldPowerMeter = 3;
    Blank();
    UpdateMeter(nullptr, hDC);
    // Segment k has its top at 415 - 5k, so segment 1 is at 410 and segment 13 at 350. The two
    // bars always show the same level.
    for (int k = 1; k <= 13; ++k)
        for (int x : {185, 257}) PaintFile(want, k <= 3 ? "Meterlt" : "Meterdk", x, 415 - 5 * k);
    ExpectSame(screen, want);

    struct Step {
        INT from, to;
        const char* segment;
        int y;
    };
    // A step up lights the segment of the new value and a step down darkens that of the old one.
    // So 3 to 4 and 4 to 3 both touch segment 4, at 415 - 20 = 395.
    const Step steps[] = {
        {3, 4, "Meterlt", 395}, {4, 3, "Meterdk", 395}, {12, 13, "Meterlt", 350}, {2, 1, "Meterdk", 405}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
        OldPowerMeter = s.from, PowerMeter = s.to;
        // On a blank screen, redrawing more than the one changed segment in each bar would fail
        // the comparison.
        Blank();
        ChangeMeter(nullptr, hDC);
        for (int x : {185, 257}) PaintFile(want, s.segment, x, s.y);
        ExpectSame(screen, want);
        EXPECT_EQ(OldPowerMeter, s.to);
    }
}

// Commands the test parent received from its buttons.
std::vector<WPARAM> gCommands;
LRESULT ParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        gCommands.push_back(wParam);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class ButtonTest : public HeadlessTest<> {
protected:
    void SetUp() override {
        WNDCLASS parent;
        // The parent must exist before the button, which is created as its child and reports to it
        // with WM_COMMAND.
        parent.lpfnWndProc = ParentProc;
        parent.lpszClassName = "ControlsTestParent";
        RegisterClass(&parent);
        WNDCLASS button;
        button.lpfnWndProc = BUTTONPROC;
        button.lpszClassName = "ControlsTestButton";
        RegisterClass(&button);
        hParent = CreateWindow("ControlsTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 284, 266, nullptr, nullptr,
                               nullptr, nullptr);
        // The OK button of the small dialogs: 80 x 32.
        hOk = CreateWindow("ControlsTestButton", "", WS_CHILD | WS_VISIBLE, 102, 224, 80, 32, hParent,
                           reinterpret_cast<HMENU>(intptr_t(IDC_OK)), nullptr, nullptr);
        gCommands.clear();
    }
    // Whether the button shows the named picture now.
    bool Shows(const char* name) {
        // The path is relative, so the test has to run from the folder that holds resources.
        auto b = testbmp::Read(std::string("resources/bitmaps/") + name + ".bmp");
        HDC dc = GetDC(hOk);
        bool same = true;
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x) {
                testbmp::Colour c = b->colour(x, y);
                if (GetPixel(dc, x, y) != RGB(c.r, c.g, c.b)) same = false;
            }
        ReleaseDC(hOk, dc);
        return same;
    }
    // Coordinates count from the button's own top left corner. MAKELPARAM keeps 16 bits of each,
    // so -1 arrives as 65535. SendMessage returns after the button has handled the message.
    void Mouse(UINT message, int x, int y) { SendMessage(hOk, message, 0, MAKELPARAM(x, y)); }

    HWND hParent = nullptr, hOk = nullptr;
};

TEST_F(ButtonTest, ReleaseSendsTheCommandOnlyFromInsideAndTheLeftColumnAndTopRowAreOutside) {
    struct Point {
        int x, y;
    };
    struct Move {
        int x, y;
        const char* look;  // what the held button shows after it
    };
    struct Case {
        const char* what;
        std::vector<Move> moves;  // while held, before the release
        Point release;
        size_t commands;
    };
    // Inside means x from 1 to 79 and y from 1 to 31 on the 80 x 32 button. Most cases have no
    // moves, so the release point itself must decide, not the last move seen.
    const std::vector<Case> cases = {
        {"inside", {}, {40, 16}, 1},
        {"bottom-right pixel", {}, {79, 31}, 1},
        {"first pixel in from the corner", {}, {1, 1}, 1},
        {"left column", {}, {0, 16}, 0},
        {"top row", {}, {40, 0}, 0},
        {"just right of it", {}, {80, 16}, 0},
        {"just below it", {}, {40, 32}, 0},
        {"left of it, a large unsigned x", {}, {-1, 16}, 0},
        {"above it, a large unsigned y", {}, {40, -5}, 0},
        {"moved out and released out", {{120, 16, "Okbtup"}}, {120, 16}, 0},
        {"moved out and back in", {{120, 16, "Okbtup"}, {40, 16, "Okbtdn"}, {50, 20, "Okbtdn"}}, {40, 16}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gCommands.clear();
        Mouse(WM_LBUTTONDOWN, 40, 16);
        EXPECT_TRUE(Shows("Okbtdn"));
        EXPECT_EQ(MouseBtStateFlag, 1);
        for (const Move& m : c.moves) {
            Mouse(WM_MOUSEMOVE, m.x, m.y);
            EXPECT_TRUE(Shows(m.look)) << "after a move to " << m.x << "," << m.y;
        }
        Mouse(WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(gCommands.size(), c.commands);
        for (WPARAM id : gCommands) EXPECT_EQ(id, WPARAM(IDC_OK));
        // Wherever the release falls, the button comes up and both flags return to 0, which the
        // next case relies on.
        EXPECT_TRUE(Shows("Okbtup"));
        EXPECT_EQ(MouseBtStateFlag, 0);
        EXPECT_EQ(MouseInOutFlag, 0);
    }
}

TEST_F(ButtonTest, LockedButtonIgnoresThePress) {
    ButtonSt[BT_OK] = 1;
    SendMessage(hOk, WM_PAINT, 0, 0);
    Mouse(WM_LBUTTONDOWN, 40, 16);
    EXPECT_TRUE(Shows("Okbtup"));
    EXPECT_EQ(MouseBtStateFlag, 0);
    // The release is inside the button, but without an accepted press before it no command may be
    // sent.
    Mouse(WM_LBUTTONUP, 40, 16);
    EXPECT_TRUE(gCommands.empty());
}

}  // namespace
