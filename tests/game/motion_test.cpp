// The ball's roll on hand-made courses: how far each power carries it, how walls turn it,
// the nudge that keeps it from sticking, the tunnel, and how a putt ends.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "course/course.h"
#include "draw/draw.h"
#include "tests/headless_fixture.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "sound/sound.h"

namespace {

constexpr COLORREF kGround = RGB(40, 150, 60);
constexpr COLORREF kCupScene = RGB(1, 2, 3), kWaterScene = RGB(4, 5, 6), kLavaScene = RGB(7, 8, 9);

COLORREF KeyColour(int code) {
    switch (code) {
        case 1: return RGB(0, 0, 0);
        case 180: return RGB(127, 95, 63);
        case 90: return RGB(159, 95, 63);
        case 135: return RGB(191, 159, 95);
        case 45: return RGB(159, 127, 95);
        case 2: return RGB(63, 63, 127);
        case 3: return RGB(63, 95, 63);
    }
    return kGround;
}

// The effects as they are asked for, by resource name.
class SoundLog : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void PlaySound(const std::string& name, const uint8_t*, size_t, bool) override { sounds.push_back(name); }
    void StopSound() override {}
    std::vector<std::string> sounds;
};

std::vector<int> gDraws;  // outcomes of random(10), in order
int gAsked = 0;
int ChosenRand() {
    int k = gAsked < int(gDraws.size()) ? gDraws[gAsked] : 0;
    ++gAsked;
    return (k * 32768 + 9) / 10;
}

// A main window of the game's size whose "hole" is a plain lawn covering everything from
// (200, 84) on; a course is painted into it and onto the screen alike.
class MotionTest : public HeadlessTest<SoundLog> {
protected:
    void SetUp() override {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "MotionTestMain";
        wc.lpszMenuName = "BrackleMenu";
        RegisterClass(&wc);
        hWnd = CreateWindow("MotionTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr, nullptr,
                            nullptr);
        hDC = GetDC(hWnd);
        SetupWaves(hWnd);
        hHolebmp[HB_BALL] = LoadColorBitmap(hWnd, "Ball", hDC);
        hHolebmp[HB_CUPSCENE] = Flat(82, 61, kCupScene);
        hHolebmp[HB_WATERSCENE] = Flat(82, 61, kWaterScene);
        hHolebmp[HB_LAVASCENE] = Flat(82, 61, kLavaScene);
        hLawn = Flat(280, 344, kGround);
        for (int h = 0; h < 5; ++h) hHolebmp[h] = hLawn;
        RECT all{0, 0, 480, 428};
        HBRUSH b = CreateSolidBrush(kGround);
        FillRect(hDC, &all, b);
        DeleteObject(b);
        RandomSource = ChosenRand;
        gDraws.clear();
        gAsked = 0;
        CurrentHole = 0;
        Strokes = 1;
        ToomanyFlag = 0.0;
        StrokesFlag = 0;
        CollissionFlag = 999;
    }
    void TearDown() override {
        DeleteObject(hLawn);
        for (int i = HB_BALL; i <= HB_LAVASCENE; ++i) DeleteObject(hHolebmp[i]);
        ReleaseDC(hWnd, hDC);
    }

    HBITMAP Flat(int w, int h, COLORREF colour) {
        BITMAPINFOHEADER bh{};
        bh.biSize = 40, bh.biWidth = w, bh.biHeight = h, bh.biPlanes = 1, bh.biBitCount = 8;
        HBITMAP bmp = CreateDIBitmap(hDC, &bh, 0, nullptr, nullptr, DIB_RGB_COLORS);
        HDC mem = CreateCompatibleDC(hDC);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT rc{0, 0, w, h};
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(mem, &rc, b);
        DeleteObject(b);
        SelectObject(mem, old);
        DeleteDC(mem);
        return bmp;
    }
    // A block of terrain in client pixels, in the hole and on the screen.
    void Paint(int x, int y, int w, int h, COLORREF colour) {
        HBRUSH b = CreateSolidBrush(colour);
        RECT rc{x, y, x + w, y + h};
        FillRect(hDC, &rc, b);
        HDC mem = CreateCompatibleDC(hDC);
        HGDIOBJ old = SelectObject(mem, hLawn);
        RECT in{x - 200, y - 84, x - 200 + w, y - 84 + h};
        FillRect(mem, &in, b);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(b);
    }
    // A one-pixel square outline of a key colour, `gap` pixels clear of the ball's box.
    void Ring(int x, int y, int gap, int code) {
        const int l = x - gap - 1, t = y - gap - 1, size = 5 + 2 * gap + 2;
        Paint(l, t, size, 1, KeyColour(code));
        Paint(l, t + size - 1, size, 1, KeyColour(code));
        Paint(l, t, 1, size, KeyColour(code));
        Paint(l + size - 1, t, 1, size, KeyColour(code));
    }
    void PlaceBall(int x, int y) {
        dblX = x, dblY = y;
        BallX = OldBallX = INT(x), BallY = OldBallY = INT(y);
        DrawBall(hDC);
    }
    // What the putt command does around Putt.
    void PuttAt(INT led, INT power) {
        Led = led, PowerMeter = power;
        ButtonSt[BT_PUTT] = ButtonSt[BT_OPTIONS] = ButtonSt[BT_HELP] = ButtonSt[BT_PUTTING] = 1;
        HMENU menu = GetMenu(hWnd);
        for (UINT id : {CMD_HIGHSCORES, CMD_ABOUT, CMD_OPTIONS, CMD_HELP}) EnableMenuItem(menu, id, MF_GRAYED);
        radians = 0.0;
        SpecialCol = 999;
        Putt(hWnd);
    }
    std::optional<UINT> Interval(UINT id) {
        for (const wm::TimerInfo& t : wm::Timers())
            if (t.window == hWnd && t.id == id) return t.interval;
        return std::nullopt;
    }
    // Ticks timer 5 until the ball stops (at most `limit` ticks); the number of ticks.
    int RollOut(int limit = 100) {
        int ticks = 0;
        while (Interval(TIMER_MOTION) && ticks < limit) {
            CalcNewPos(hWnd, hDC);
            ++ticks;
        }
        return ticks;
    }
    // Read through the previous state that EnableMenuItem hands back.
    bool MenuGrayed(UINT id) {
        HMENU menu = GetMenu(hWnd);
        const BOOL was = EnableMenuItem(menu, id, MF_GRAYED);
        EXPECT_NE(was, -1) << "no menu item " << id;
        EnableMenuItem(menu, id, UINT(was));
        return was == MF_GRAYED;
    }
    COLORREF At(int x, int y) { return GetPixel(hDC, x, y); }

    HWND hWnd = nullptr;
    HDC hDC = nullptr;
    HBITMAP hLawn = nullptr;
};

TEST_F(MotionTest, OnOpenGroundEachPowerRollsItsTicksAndDistanceThenUnlocks) {
    struct Row {
        INT power;
        int ticks, distance;
    };
    const Row rows[] = {{1, 3, 4},     {2, 6, 13},    {3, 7, 19},   {4, 11, 35},  {5, 11, 43},
                        {6, 16, 66},   {7, 17, 80},   {8, 21, 104}, {9, 21, 117}, {10, 27, 164},
                        {11, 27, 173}, {12, 33, 243}, {13, 34, 270}};
    for (const Row& r : rows) {
        SCOPED_TRACE("power " + std::to_string(r.power));
        PlaceBall(202, 250);
        PuttAt(0, r.power);
        EXPECT_EQ(Interval(TIMER_MOTION), 75u);
        std::vector<int> velocities, steps, intervals;
        int ticks = 0;
        while (Interval(TIMER_MOTION) && ticks < 100) {
            velocities.push_back(Velocity);
            const double before = dblX;
            CalcNewPos(hWnd, hDC);
            steps.push_back(int(std::lround(dblX - before)));
            if (Interval(TIMER_MOTION)) intervals.push_back(int(*Interval(TIMER_MOTION)));
            ++ticks;
        }
        EXPECT_EQ(ticks, r.ticks);
        EXPECT_EQ(BallX, 202 + r.distance);
        EXPECT_EQ(BallY, 250);
        EXPECT_EQ(OldBallX, BallX);
        if (r.power == 13) {
            velocities.resize(8), steps.resize(8);
            EXPECT_EQ(velocities, (std::vector<int>{10, 11, 12, 13, 14, 16, 18, 20}));
            EXPECT_EQ(steps, (std::vector<int>{27, 24, 22, 21, 19, 17, 15, 14}));
        }
        if (r.power == 1) {
            EXPECT_EQ(steps, (std::vector<int>{2, 1, 1}));
            EXPECT_EQ(intervals, (std::vector<int>{278, 556}));
        }
        // The trail is lawn again: only the ball itself is left on the course.
        for (int x = 202; x < BallX; ++x) EXPECT_EQ(At(x, 252), kGround) << "x " << x;
        EXPECT_EQ(At(BallX + 2, 252), RGB(255, 255, 255));
        EXPECT_EQ(ButtonSt[BT_PUTT] + ButtonSt[BT_OPTIONS] + ButtonSt[BT_HELP] + ButtonSt[BT_PUTTING], 0);
        for (UINT id : {CMD_HIGHSCORES, CMD_ABOUT, CMD_OPTIONS, CMD_HELP}) EXPECT_FALSE(MenuGrayed(id)) << id;
        EXPECT_FALSE(Interval(TIMER_TOOMANY));
        Paint(202, 250, 278, 5, kGround);
    }
    EXPECT_TRUE(backend.sounds.empty());
}

// A ring of one key colour around the ball: whichever way it goes, it meets that code.
TEST_F(MotionTest, ABounceTurnsTheDirectionByTheWallsSlopeAndEndsTheTick) {
    struct Case {
        int code;
        INT led;
        double degree;
    };
    const Case cases[] = {
        {180, 90, 270}, {45, 90, 360},  {135, 90, 180}, {90, 0, 180},   {90, 180, 0},  {90, 120, 60},
        {90, 240, 300}, {180, 300, 60}, {45, 0, 90},    {45, 180, 270}, {135, 0, 270}, {135, 300, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from " + std::to_string(c.led));
        backend.sounds.clear();
        Paint(200, 84, 280, 344, kGround);
        PlaceBall(330, 250);
        Ring(330, 250, 9, c.code);
        PuttAt(c.led, 13);
        CalcNewPos(hWnd, hDC);
        EXPECT_DOUBLE_EQ(Degree, c.degree);
        EXPECT_EQ(radians, 0.0);
        EXPECT_EQ(SpecialCol, c.code);
        EXPECT_EQ(CollissionFlag, 999);
        EXPECT_EQ(backend.sounds, std::vector<std::string>{"Wall"});
        // The contact step was taken back and the tick's other steps were dropped: the
        // ball stands where it was last drawn, one step short of the ring.
        EXPECT_EQ(INT(dblX), BallX);
        EXPECT_EQ(INT(dblY), BallY);
        CheckCollission(hDC);
        EXPECT_EQ(CollissionFlag, 999);
        dblX += dblX2, dblY += dblY2;
        CheckCollission(hDC);
        EXPECT_EQ(CollissionFlag, c.code);
        CollissionFlag = 999;
        EXPECT_EQ(Interval(TIMER_MOTION), 11u);
    }
}

// A ball that fits its channel exactly: up into the top wall, down onto the floor it was
// already touching, then down again.
TEST_F(MotionTest, ASecondContactWithTheSameWallNudgesSilentlyAndAThirdBouncesAgain) {
    Paint(250, 200, 60, 1, KeyColour(180));
    Paint(250, 206, 60, 10, KeyColour(180));
    PlaceBall(280, 201);
    PuttAt(90, 13);
    struct After {
        double degree;
        INT specialCol;
        int y;
        std::vector<std::string> sounds;
    };
    const After ticks[] = {{270, 180, 201, {"Wall"}}, {270, 999, 202, {}}, {90, 180, 202, {"Wall"}}};
    for (const After& a : ticks) {
        SCOPED_TRACE("tick " + std::to_string(&a - ticks + 1));
        backend.sounds.clear();
        CalcNewPos(hWnd, hDC);
        EXPECT_DOUBLE_EQ(Degree, a.degree);
        EXPECT_EQ(SpecialCol, a.specialCol);
        EXPECT_NEAR(dblY, a.y, 1e-9);
        EXPECT_EQ(backend.sounds, a.sounds);
    }
}

// Each code pushes the ball one pixel its own way, whichever way it was going.
TEST_F(MotionTest, TheNudgeHasAFixedDirectionPerWallAndKeepsTheAim) {
    struct Case {
        int code;
        INT led;
        int dx, dy;
    };
    const Case cases[] = {{90, 90, 1, 0},  {90, 0, 1, 0},     {180, 90, 0, 1},
                          {45, 90, 0, -1}, {135, 270, 0, -1}, {135, 180, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from " + std::to_string(c.led));
        backend.sounds.clear();
        Paint(200, 84, 280, 344, kGround);
        PlaceBall(330, 250);
        Ring(330, 250, 0, c.code);
        PuttAt(c.led, 13);
        SpecialCol = INT(c.code);  // as if it had bounced off this code just before
        CalcNewPos(hWnd, hDC);
        EXPECT_NEAR(dblX, 330 + c.dx, 1e-6);
        EXPECT_NEAR(dblY, 250 + c.dy, 1e-6);
        EXPECT_DOUBLE_EQ(Degree, c.led);
        EXPECT_EQ(SpecialCol, 999);
        EXPECT_TRUE(backend.sounds.empty());
        EXPECT_EQ(BallX, 330);  // nothing drawn
        EXPECT_EQ(BallY, 250);
    }
}

TEST_F(MotionTest, ATunnelOnTheFirstStepSendsTheRestOfTheTickOnFromTheDrawnExit) {
    struct Case {
        int draw;
        int x, y;
    };
    const Case cases[] = {{0, 298, 117}, {5, 298, 117}, {6, 328, 129}, {9, 328, 129}};
    CurrentHole = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        backend.sounds.clear();
        gDraws = {c.draw};
        gAsked = 0;
        Paint(200, 84, 280, 344, kGround);
        PlaceBall(250, 250);
        Paint(255, 250, 3, 5, KeyColour(3));
        PuttAt(0, 13);
        CalcNewPos(hWnd, hDC);
        EXPECT_EQ(gAsked, 1);
        EXPECT_EQ(backend.sounds, std::vector<std::string>{"tele"});
        EXPECT_NEAR(dblX, c.x + 26, 1e-9);
        EXPECT_NEAR(dblY, c.y, 1e-9);
        EXPECT_EQ(BallX, c.x + 26);
        EXPECT_EQ(BallY, c.y);
        EXPECT_EQ(At(252, 252), kGround) << "the ball is still drawn at the mouth";
        EXPECT_DOUBLE_EQ(Degree, 0);
        EXPECT_EQ(Interval(TIMER_MOTION), 11u);
    }
}

TEST_F(MotionTest, HowAPuttEndsOnTheCourseInTheCupAndInAHazardWithTheStrokeLimit) {
    struct Case {
        const char* what;
        INT hole, strokes;
        int code;  // terrain just right of the ball, or 0 for none
        COLORREF scene;
        bool timer7;
        double toomany;
        UINT sequenceTimer;  // TIMER_CUP, TIMER_HAZARD or 0 for none
    };
    const Case cases[] = {
        {"ninth at rest", 0, 9, 0, kGround, true, 0.0, 0},
        {"eighth at rest", 0, 8, 0, kGround, false, 0.0, 0},
        {"ninth in lava", 0, 9, 2, kLavaScene, false, 1.0, TIMER_HAZARD},
        {"eighth in lava", 0, 8, 2, kLavaScene, false, 0.0, TIMER_HAZARD},
        {"ninth in water", 2, 9, 2, kWaterScene, false, 1.0, TIMER_HAZARD},
        {"ninth in the cup", 0, 9, 1, kCupScene, false, 0.0, TIMER_CUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentHole = c.hole;
        Strokes = c.strokes;
        ToomanyFlag = 0.0;
        Paint(200, 84, 280, 344, kGround);
        Paint(371, 228, 82, 61, kGround);
        PlaceBall(250, 250);
        if (c.code) Paint(255, 249, 2, 7, KeyColour(c.code));
        PuttAt(0, 1);
        const int ticks = RollOut();
        EXPECT_EQ(ticks, c.code ? 1 : 3);
        EXPECT_EQ(bool(Interval(TIMER_TOOMANY)), c.timer7);
        if (c.timer7) {
            EXPECT_EQ(Interval(TIMER_TOOMANY), 10u);
        }
        EXPECT_EQ(ToomanyFlag, c.toomany);
        EXPECT_EQ(StrokesFlag, 0);
        EXPECT_EQ(CollissionFlag, 999);
        EXPECT_EQ(At(400, 250), c.scene);
        for (UINT id : {TIMER_CUP, TIMER_HAZARD}) {
            EXPECT_EQ(bool(Interval(id)), id == c.sequenceTimer) << "timer " << id;
            KillTimer(hWnd, id);
        }
        KillTimer(hWnd, TIMER_TOOMANY);
        const bool rests = c.sequenceTimer == 0;
        for (int k : {BT_OPTIONS, BT_HELP, BT_PUTTING}) EXPECT_EQ(ButtonSt[k], rests ? 0 : 1) << "ButtonSt " << k;
        // The putt stays locked while the stroke limit is due: a second click is no tenth stroke.
        EXPECT_EQ(ButtonSt[BT_PUTT], rests && !c.timer7 ? 0 : 1);
        for (UINT id : {CMD_HIGHSCORES, CMD_ABOUT, CMD_OPTIONS, CMD_HELP}) EXPECT_EQ(MenuGrayed(id), !rests) << id;
        if (!rests) {
            // Gone from the course at once: the spot it was drawn on is lawn again.
            EXPECT_EQ(Velocity, c.sequenceTimer == TIMER_CUP ? 601 + 601 : 602 + 602);
            EXPECT_EQ(At(252, 252), kGround);
            EXPECT_EQ(BallAnimX, 371);
            EXPECT_EQ(OldBallAnimX, 371);
            EXPECT_EQ(BallAnimY, 255);
            EXPECT_EQ(OldBallAnimY, 255);
        }
        for (INT& s : ButtonSt) s = 0;
    }
}

TEST_F(MotionTest, AnIntervalOfExactlySixHundredStillMakesOneMoreTick) {
    struct Case {
        INT velocity;
        int ticks;
    };
    const Case cases[] = {{525, 2}, {526, 1}};  // 525 + 525 / 7 = 600, 526 + 75 = 601
    for (const Case& c : cases) {
        SCOPED_TRACE("Velocity " + std::to_string(c.velocity));
        PlaceBall(250, 250);
        PuttAt(0, 13);
        Velocity = c.velocity;
        CalcNewPos(hWnd, hDC);
        if (c.ticks == 2) {
            EXPECT_EQ(Interval(TIMER_MOTION), 600u);
        }
        EXPECT_EQ(1 + RollOut(), c.ticks);
        EXPECT_EQ(BallX, 250 + c.ticks);
    }
}

}  // namespace
