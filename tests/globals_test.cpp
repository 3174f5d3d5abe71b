// The shared helper random and the course tables the other pieces index.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/globals.h"

namespace {

struct FixedRandom {
    explicit FixedRandom(int (*source)()) { RandomSource = source; }
    ~FixedRandom() { RandomSource = StandardRand; }
};

TEST(Random, StaysBelowItsBoundAtBothEndsOfTheGenerator) {
    struct Case {
        int (*source)();
        int num, expected;
    };
    const Case cases[] = {
        {[] { return 0; }, 1, 0},       {[] { return 32767; }, 1, 0},   {[] { return 32767; }, 100, 99},
        {[] { return 32767; }, 10, 9},  {[] { return 16384; }, 10, 5},  {[] { return 983; }, 100, 2},
        {[] { return 0; }, 10, 0},
    };
    for (const Case& c : cases) {
        FixedRandom fixed(c.source);
        EXPECT_EQ(random(c.num), c.expected) << "num " << c.num;
    }
}

TEST(Random, NeverSeededSoEveryRunDrawsTheSameSequence) {
    // The generator yields 0..32767; random(n) spreads that over 0..n-1 and never gives n.
    int seen[10] = {};
    for (int i = 0; i < 5000; ++i) {
        int r = random(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        ++seen[r];
        EXPECT_EQ(random(1), 0);
    }
    for (int n : seen) EXPECT_GT(n, 300);
}

TEST(CourseTables, UnusedEntriesStayZeroAndTheCourseParIsTheSum) {
    EXPECT_EQ(CoursePars[9], CoursePars[0] + CoursePars[1] + CoursePars[2] + CoursePars[3] + CoursePars[4]);
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(CoursePars[i], 0);
        EXPECT_EQ(BallStartX[i], 0);
        EXPECT_EQ(BallStartY[i], 0);
        EXPECT_EQ(SpecialHit[i], 0);
    }
    EXPECT_EQ(CoursePars[10], 0);
    // The marker ring: index 0 left of the dial ball, 9 below it, 18 right, 27 above.
    EXPECT_EQ(Dirx[0], 367);
    EXPECT_EQ(Diry[9], 389);
    EXPECT_EQ(Dirx[18], 393);
    EXPECT_EQ(Diry[27], 363);
}

// Tests put the game back as it starts: every kind of global, and the generator's sequence.
TEST(Globals, ResetGameGlobalsGivesBackTheValuesAtStart) {
    ResetGameGlobals();
    const int fresh[3] = {random(1000), random(1000), random(1000)};

    BallX = 1, dblX = 0.5, Led = 7, CollissionFlag = 45, ButtonSt[18] = 1, CheckSt[2] = 0;
    std::strcpy(PlayerName[0], "Zed");
    HighScores[3] = 99;
    hFont = reinterpret_cast<HFONT>(8);
    RandomSource = [] { return 0; };
    random(10);

    ResetGameGlobals();
    EXPECT_EQ(BallX, 273);
    EXPECT_EQ(dblX, 273.0);
    EXPECT_EQ(Led, 90);
    EXPECT_EQ(CollissionFlag, 999);
    EXPECT_EQ(ButtonSt[18], 0);
    EXPECT_EQ(CheckSt[2], 1);
    EXPECT_STREQ(PlayerName[0], "Sam");
    EXPECT_EQ(HighScores[3], 4);
    EXPECT_EQ(hFont, nullptr);
    EXPECT_EQ(RandomSource, &StandardRand);
    for (int draw : fresh) EXPECT_EQ(random(1000), draw) << "the generator starts again";
}

}  // namespace
