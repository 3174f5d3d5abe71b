// What the ball feels: the key colours under the corners of its box and which corner wins,
// its own image, and the hole copies it restores its old spot from.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/bmp_reader.h"
#include "course/course.h"
#include "draw/draw.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "tests/surface_check.h"

namespace {

constexpr uint32_t kGround = 0x289638;

struct Key {
    const char* name;
    uint32_t colour;  // 0x00RRGGBB, as the surface holds it
    INT code;
};
const Key kKeys[] = {{"cup", 0x000000, 1},         {"horizontal", 0x7F5F3F, 180}, {"vertical", 0x9F5F3F, 90},
                     {"backslash", 0xBF9F5F, 135}, {"slash", 0x9F7F5F, 45},       {"hazard", 0x3F3F7F, 2},
                     {"tunnel", 0x3F5F3F, 3}};
constexpr uint32_t kCup = 0x000000, kHorizontal = 0x7F5F3F, kVertical = 0x9F5F3F, kHazard = 0x3F3F7F;

class SensingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameGlobals();
        hDC = gdi::MakeWindowDC(nullptr, &screen, 0, 0, RECT{0, 0, 480, 428});
    }
    void TearDown() override {
        for (HBITMAP b : hHolebmp) DeleteObject(b);
        gdi::FreeWindowDC(hDC);
        ResetGameGlobals();
    }
    void Dot(int x, int y, uint32_t colour) { screen.px[size_t(y) * screen.w + x] = colour; }
    // The code sensed for a box whose exact position truncates to (300, 200).
    INT Sense() {
        dblX = 300.7, dblY = 200.6;
        CollissionFlag = 999;
        CheckCollission(hDC);
        return CollissionFlag;
    }
    Surface screen{480, 428, kGround};
    HDC hDC = nullptr;
};

TEST_F(SensingTest, EveryKeyColourIsFoundUnderEveryCornerAndNowhereElse) {
    const std::pair<int, int> corners[] = {{304, 200}, {304, 204}, {300, 200}, {300, 204}};
    // Inside the box between the corners, and just outside them: where the box would be
    // if the position were rounded instead of truncated.
    const std::pair<int, int> elsewhere[] = {{302, 200}, {300, 202}, {302, 202}, {304, 203},
                                             {305, 200}, {300, 205}, {299, 200}, {301, 201}};
    for (const Key& k : kKeys) {
        for (auto [x, y] : corners) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(x) + "," + std::to_string(y));
            Dot(x, y, k.colour);
            EXPECT_EQ(Sense(), k.code);
            Dot(x, y, kGround);
        }
        for (auto [x, y] : elsewhere) {
            SCOPED_TRACE(std::string(k.name) + " off the corners at " + std::to_string(x) + "," + std::to_string(y));
            Dot(x, y, k.colour);
            EXPECT_EQ(Sense(), 999);
            Dot(x, y, kGround);
        }
    }
}

TEST_F(SensingTest, NearColoursAreGroundAndThePointsOffTheWindowAreUnreadable) {
    for (uint32_t near : {0x7F5F40u, 0x000001u, 0x9F5F3Eu, 0x3F3F7Eu, 0x3E5F3Fu, 0xBF9F5Eu, 0x9F805Fu}) {
        SCOPED_TRACE(std::to_string(near));
        for (auto [x, y] : {std::pair{304, 200}, {304, 204}, {300, 200}, {300, 204}}) Dot(x, y, near);
        EXPECT_EQ(Sense(), 999);
    }
    // Right corners past the window's edge read nothing; the left ones stand on ground.
    dblX = 477.0, dblY = 100.0;
    CheckCollission(hDC);
    EXPECT_EQ(CollissionFlag, 999);
}

// Corners seeing different terrain: the last one read decides, bottom left over top left
// over bottom right over top right.
TEST_F(SensingTest, TheLeftCornersAreReadLastAndBottomLeftDecides) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, uint32_t>> dots;
        INT code;
    };
    const Case cases[] = {
        {"cup under the left corners, a wall under the right",
         {{{304, 200}, kVertical}, {{304, 204}, kVertical}, {{300, 200}, kCup}, {{300, 204}, kCup}},
         1},
        {"horizontal wall bottom left, vertical wall top left",
         {{{300, 200}, kVertical}, {{300, 204}, kHorizontal}},
         180},
        {"bottom right over top right", {{{304, 200}, kHazard}, {{304, 204}, kHorizontal}}, 180},
        {"top left over bottom right", {{{304, 204}, kCup}, {{300, 200}, kHazard}}, 2},
        {"bottom left over all",
         {{{304, 200}, kCup}, {{304, 204}, kHorizontal}, {{300, 200}, kHazard}, {{300, 204}, kVertical}},
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [at, colour] : c.dots) Dot(at.first, at.second, colour);
        EXPECT_EQ(Sense(), c.code);
        for (auto [at, colour] : c.dots) Dot(at.first, at.second, kGround);
    }
}

// The old image is still on screen when the new place is sensed: on a course all of cup
// colour, a step that stays within the drawn ball finds nothing, the next one the cup.
TEST_F(SensingTest, AStepStillInsideTheBallsOwnImageIsFree) {
    std::fill(screen.px.begin(), screen.px.end(), kCup);
    hHolebmp[HB_BALL] = LoadColorBitmap(nullptr, "Ball", hDC);
    dblX = 300.2, dblY = 200.2;
    OldBallX = 300, OldBallY = 200;
    MoveBall(hDC);
    for (auto [dx, dy] : {std::pair{0.7, 0.7}, {0.7, -0.1}, {-0.2, 0.7}}) {
        dblX = 300.2 + dx, dblY = 200.2 + dy;
        CollissionFlag = 999;
        CheckCollission(hDC);
        EXPECT_EQ(CollissionFlag, 999) << dx << "," << dy;
    }
    dblX = 301.4, dblY = 200.2;
    CheckCollission(hDC);
    EXPECT_EQ(CollissionFlag, 1);
}

// Spots the ball can leave on every hole, key colours among them: the tee, the cup, the
// tunnel mouths and exits, and the picture's own corners.
TEST_F(SensingTest, EverySpotTheBallLeavesIsThePictureAgainPixelForPixel) {
    SetupHole(nullptr, hDC);
    const std::vector<std::pair<int, int>> spots[5] = {
        {{271, 142}, {200, 84}, {347, 300}},
        {{334, 204}, {200, 84}, {347, 300}},
        {{330, 100}, {248, 213}, {309, 245}, {298, 117}, {328, 129}, {347, 300}},
        {{319, 283}, {220, 120}, {257, 212}, {289, 279}, {220, 159}, {200, 84}},
        {{335, 238}, {286, 120}, {295, 176}, {264, 243}, {235, 193}, {262, 172}},
    };
    for (INT h = 0; h < 5; ++h) {
        SCOPED_TRACE(hHole[h]);
        CurrentHole = h;
        std::fill(screen.px.begin(), screen.px.end(), kGround);
        DrawColorBitmap(nullptr, hHole[h], 200, 84, hDC);
        dblX = BallX = OldBallX = BallStartX[h];
        dblY = BallY = OldBallY = BallStartY[h];
        DrawBall(hDC);
        for (auto [x, y] : spots[h]) {
            dblX = x + 0.5, dblY = y + 0.5;
            MoveBall(hDC);
        }
        Surface want(480, 428, kGround);
        surfacecheck::PaintFile(want, hHole[h], 200, 84);
        surfacecheck::PaintFile(want, "Ball", BallX, BallY);
        surfacecheck::ExpectSame(screen, want);
    }
}

TEST_F(SensingTest, SetupHoleMakesNineBitmapsOfTheirSizesAndARemakeLeaksNothing) {
    const int before = LiveGdiObjects();
    SetupHole(nullptr, hDC);
    EXPECT_EQ(LiveGdiObjects(), before + 9);
    for (int i = 0; i <= 8; ++i) {
        BITMAP bm;
        ASSERT_NE(GetObject(hHolebmp[i], sizeof bm, &bm), 0) << i;
        const std::pair<int, int> size = i < 5 ? std::pair{152, 221} : i == 5 ? std::pair{5, 5} : std::pair{82, 61};
        EXPECT_EQ(std::pair(bm.bmWidth, bm.bmHeight), size) << hHole[i];
    }
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(hHolebmp[i], nullptr);
    // What the New command does before each remake.
    for (int i = 0; i <= 8; ++i) DeleteObject(hHolebmp[i]);
    SetupHole(nullptr, hDC);
    EXPECT_EQ(LiveGdiObjects(), before + 9);
    for (int i = 0; i <= 8; ++i) {
        DeleteObject(hHolebmp[i]);
        hHolebmp[i] = nullptr;
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
