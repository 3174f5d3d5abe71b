// The shared helper random and the course tables the other pieces index.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
        {[] { return 0; }, 1, 0},      {[] { return 32767; }, 1, 0},  {[] { return 32767; }, 100, 99},
        {[] { return 32767; }, 10, 9}, {[] { return 16384; }, 10, 5}, {[] { return 983; }, 100, 2},
        {[] { return 0; }, 10, 0},
    };
    for (const Case& c : cases) {
        FixedRandom fixed(c.source);
        EXPECT_EQ(random(c.num), c.expected) << "num " << c.num;
    }
}

// The generator is never seeded, so every run of the game draws the same values: the mascot's
// idle blinks and the tunnel exits follow this sequence. Other tests in this program draw
// too, so each sequence is drawn in a fresh copy of the program, which prints what it drew.
TEST(RandomDeathTest, AFreshProgramDrawsTheSameFirstValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        int (*draw)();
        const char* first;  // the first twelve draws
    };
    const Case cases[] = {
        {"StandardRand", StandardRand, "16838 5758 10113 17515 31051 5627 23010 7419 16212 4086 2749 12767"},
        {"random(10), a tunnel exit", [] { return random(10); }, "5 1 3 5 9 1 7 2 4 1 0 3"},
        {"random(100), a start of the idle animation", [] { return random(100); },
         "51 17 30 53 94 17 70 22 49 12 8 38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                for (int i = 0; i < 12; ++i) std::fprintf(stderr, "%s%d", i ? " " : "<", c.draw());
                std::fprintf(stderr, ">\n");
                std::exit(0);
            },
            testing::ExitedWithCode(0), std::string("<") + c.first + ">");
    }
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
