// The shared helper random and the course tables the other pieces index.
#include <gtest/gtest.h>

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

}  // namespace
