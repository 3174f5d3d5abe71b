// The panel pictures have places the game draws into: white cells under the script
// digits, and the monitor's screen, lights and meter, which the game blanks with stock
// brushes. Each place must already have exactly that colour in the picture, or the
// digits sit in visible boxes and a switched-off light leaves a patch behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/bmp_reader.h"

namespace {

const testbmp::Colour kWhite{255, 255, 255}, kBlack{0, 0, 0}, kDarkGrey{128, 128, 128};

struct Place {
    std::string picture, what;
    int x, y, w, h;
    testbmp::Colour colour;
};

std::vector<Place> Places() {
    std::vector<Place> v;
    for (int r = 1; r <= 9; ++r) {
        const int y = 44 + 14 * (r - 1);
        // Ten wide: the digit 3 is a pixel wider than the others.
        v.push_back({"Scorecardbmp", "par cell of hole " + std::to_string(r), 70, y, 10, 11, kWhite});
        v.push_back({"Scorecardbmp", "score cell of hole " + std::to_string(r), 108, y, 10, 11, kWhite});
    }
    // Two digits side by side, the units one column over a wide tens digit.
    v.push_back({"Totalsbmp", "course par", 108, 31, 19, 11, kWhite});
    v.push_back({"Totalsbmp", "player's total", 108, 46, 19, 11, kWhite});
    v.push_back({"Flashbmp", "hole number", 42, 5, 10, 11, kWhite});
    v.push_back({"Monitorbmp", "screen", 9, 10, 82, 61, kBlack});
    v.push_back({"Monitorbmp", "power light", 86, 75, 2, 2, kDarkGrey});
    v.push_back({"Monitorbmp", "recorder light", 85, 90, 7, 3, kDarkGrey});
    v.push_back({"Monitorbmp", "level meter", 49, 80, 20, 6, kBlack});
    return v;
}

TEST(Panels, EveryPlaceTheGameDrawsIntoHasItsExactColour) {
    for (const Place& p : Places()) {
        SCOPED_TRACE(p.picture + ": " + p.what);
        auto bmp = testbmp::Read("resources/bitmaps/" + p.picture + ".bmp");
        ASSERT_TRUE(bmp) << "missing or unreadable";
        int wrong = 0;
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x)
                if (!(bmp->colour(x, y) == p.colour) && wrong++ < 3) ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
}

// Lit lights must show against the unlit look, and the meter's three frames must differ
// from one another, or the meter stands still while it is meant to flicker.
TEST(Panels, LightsShowAndTheMeterFramesDiffer) {
    struct Lit {
        std::string name;
        testbmp::Colour unlit;
    };
    for (const Lit& l : std::vector<Lit>{{"Monitorltbmp", kDarkGrey},
                                         {"VCRltbmp", kDarkGrey},
                                         {"Equal1bmp", kBlack},
                                         {"Equal2bmp", kBlack},
                                         {"Equal3bmp", kBlack}}) {
        SCOPED_TRACE(l.name);
        auto bmp = testbmp::Read("resources/bitmaps/" + l.name + ".bmp");
        ASSERT_TRUE(bmp);
        int lit = 0;
        for (int y = 0; y < bmp->height; ++y)
            for (int x = 0; x < bmp->width; ++x) lit += !(bmp->colour(x, y) == l.unlit);
        EXPECT_GE(lit * 4, bmp->width * bmp->height) << "at least a quarter of it lit";
    }
    auto a = testbmp::Read("resources/bitmaps/Equal1bmp.bmp"), b = testbmp::Read("resources/bitmaps/Equal2bmp.bmp"),
         c = testbmp::Read("resources/bitmaps/Equal3bmp.bmp");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->index != b->index) << "frames 1 and 2 are the same";
    EXPECT_TRUE(b->index != c->index) << "frames 2 and 3 are the same";
    EXPECT_TRUE(c->index != a->index) << "frames 3 and 1 are the same";
}

}  // namespace
