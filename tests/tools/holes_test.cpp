// The hole pictures as the rolling ball senses them: key colours in their slots of the one
// shared table, clean tee and exit boxes, the cup where the course tables expect it, and a
// course that no ball can leave.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/bmp_reader.h"

namespace {

using testbmp::Bitmap;
using testbmp::Colour;
using Pos = std::pair<int, int>;

struct Key {
    int index;
    Colour colour;
};
const Key kKeys[] = {{0, {0, 0, 0}},       {22, {127, 95, 63}},  {23, {159, 95, 63}}, {87, {191, 159, 95}},
                     {79, {159, 127, 95}}, {111, {63, 63, 127}}, {20, {63, 95, 63}}};
const Colour kCupColour{0, 0, 0}, kTunnelColour{63, 95, 63};

bool IsKey(Colour c) {
    for (const Key& k : kKeys)
        if (k.colour == c) return true;
    return false;
}

// Picture coordinates: the course tables' client positions minus (200, 84).
struct HoleCase {
    const char* name;
    Pos tee;
    std::vector<Pos> exits;
    Pos cup;  // top-left of the cup's 5x5 square
    bool cupFromTee;
    std::vector<bool> cupFromExit;
};
const std::vector<HoleCase> kHoles = {
    {"Hole4bmp", {73, 200}, {}, {71, 58}, true, {}},
    {"Hole5bmp", {123, 198}, {}, {134, 120}, true, {}},
    // Only a tunnel leads to the cup; the far exit is a pocket behind the water.
    {"Hole6bmp", {31, 182}, {{98, 33}, {128, 45}}, {130, 16}, false, {true, false}},
    // Exit 1 lands beside the cup, exit 2 in the box with the second tunnel.
    {"Hole8bmp", {96, 132}, {{89, 195}, {20, 75}}, {119, 199}, false, {true, false}},
    {"Hole9bmp", {24, 41}, {{35, 109}, {62, 88}}, {135, 154}, true, {true, true}},
};

Bitmap Load(const std::string& name) {
    auto b = testbmp::Read("resources/bitmaps/" + name + ".bmp");
    if (!b) throw std::runtime_error("missing or unreadable: " + name);
    return *b;
}

bool BoxHasKey(const Bitmap& b, Pos p) {
    for (int y = p.second; y < p.second + 5; ++y)
        for (int x = p.first; x < p.first + 5; ++x)
            if (IsKey(b.colour(x, y))) return true;
    return false;
}

// Every position of the 5x5 box reachable from the starts by one-pixel moves in eight
// directions while none of its four corners meets terrain, as the ball's sensing sees it.
struct Reach {
    long positions = 0;       // reached box positions, those touching terrain included
    std::optional<Pos> leak;  // a position with a corner on the picture's outermost ring or off it
    bool touchesCup = false;
};

// A ball that gets past the walls ends up at the picture's edge (where a frame of walls may
// catch it) or beyond; the panel rows above the picture count as beyond.
Reach Explore(int w, int h, int top, const std::function<bool(int, int)>& isKey,
              const std::function<bool(int, int)>& isCup, const std::vector<Pos>& starts) {
    Reach r;
    std::vector<char> seen(size_t(w + 8) * (h + 8), 0);
    auto id = [&](int x, int y) { return size_t(y + 4) * (w + 8) + size_t(x + 4); };
    std::vector<Pos> todo;
    auto visit = [&](int x, int y) {
        if (x < -4 || y < -4 || x >= w + 4 || y >= h + 4 || seen[id(x, y)]) return;
        seen[id(x, y)] = 1;
        ++r.positions;
        const Pos corners[4] = {{x, y}, {x + 4, y}, {x, y + 4}, {x + 4, y + 4}};
        bool touch = false;
        for (auto [cx, cy] : corners) {
            if (cx <= 0 || cy <= top || cx >= w - 1 || cy >= h - 1) {
                if (!r.leak) r.leak = Pos{x, y};
                return;
            }
            if (isCup(cx, cy)) r.touchesCup = true;
            if (isKey(cx, cy)) touch = true;
        }
        if (!touch) todo.push_back({x, y});
    };
    for (auto [x, y] : starts) visit(x, y);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) visit(x + i, y + j);
    }
    return r;
}

Reach ExploreHole(const Bitmap& b, const std::vector<Pos>& starts) {
    return Explore(
        b.width, b.height, 4, [&](int x, int y) { return IsKey(b.colour(x, y)); },
        [&](int x, int y) { return b.colour(x, y) == kCupColour; }, starts);
}

TEST(Holes, ShareOneTableWithTheKeyColoursInTheirSlots) {
    const Bitmap first = Load(kHoles[0].name);
    for (const HoleCase& hc : kHoles) {
        SCOPED_TRACE(hc.name);
        const Bitmap b = Load(hc.name);
        ASSERT_EQ(b.table.size(), 256u);
        EXPECT_EQ(b.width, 152);
        EXPECT_EQ(b.height, 221);
        for (const Key& k : kKeys) EXPECT_EQ(b.table[size_t(k.index)], k.colour) << "slot " << k.index;
        for (size_t i = 0; i < b.table.size(); ++i) {
            bool slot = false;
            for (const Key& k : kKeys) slot |= size_t(k.index) == i;
            if (!slot) {
                EXPECT_FALSE(IsKey(b.table[i])) << "entry " << i << " repeats a key colour";
            }
        }
        EXPECT_EQ(b.table, first.table);
    }
}

TEST(Holes, TeeExitsCupAndPanelRowsFollowThePictureConvention) {
    for (size_t h = 0; h < kHoles.size(); ++h) {
        const HoleCase& hc = kHoles[h];
        SCOPED_TRACE(hc.name);
        const Bitmap b = Load(hc.name);
        EXPECT_FALSE(BoxHasKey(b, hc.tee)) << "tee box";
        for (Pos e : hc.exits) EXPECT_FALSE(BoxHasKey(b, e)) << "exit box " << e.first << "," << e.second;

        long tunnelPixels = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) tunnelPixels += b.colour(x, y) == kTunnelColour;
        EXPECT_EQ(tunnelPixels > 0, !hc.exits.empty()) << "tunnel colour only where the hole has exits";

        // Rows of 3, 5, 5, 5 and 3: the corners of the square are not black.
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const bool corner = (i == 0 || i == 4) && (j == 0 || j == 4);
                EXPECT_EQ(b.colour(hc.cup.first + i, hc.cup.second + j) == kCupColour, !corner)
                    << "cup " << i << "," << j;
            }

        const Colour grey{192, 192, 192};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.colour(x, y), grey) << "panel row " << y << " at x " << x;
    }
}

TEST(Holes, NoBallLeavesTheCourseAndTheCupIsWhereTheLayoutPutsIt) {
    for (const HoleCase& hc : kHoles) {
        SCOPED_TRACE(hc.name);
        const Bitmap b = Load(hc.name);
        std::vector<Pos> starts = {hc.tee};
        starts.insert(starts.end(), hc.exits.begin(), hc.exits.end());
        const Reach all = ExploreHole(b, starts);
        std::cout << "[ holes    ] " << hc.name << ": " << all.positions << " reachable box positions\n";
        EXPECT_FALSE(all.leak) << "a ball leaves the course: box " << all.leak->first << "," << all.leak->second
                               << " reaches the picture's edge";
        EXPECT_TRUE(all.touchesCup);

        EXPECT_EQ(ExploreHole(b, {hc.tee}).touchesCup, hc.cupFromTee) << "cup from the tee";
        for (size_t e = 0; e < hc.exits.size(); ++e)
            EXPECT_EQ(ExploreHole(b, {hc.exits[e]}).touchesCup, hc.cupFromExit[e]) << "cup from exit " << e + 1;
    }
}

// The search above must notice a wall a corner can slip through: a one-pixel diagonal
// line lets a corner step across it, the two-pixel staircase does not.
TEST(Holes, ClosureSearchFindsADiagonalGap) {
    for (int width : {1, 2}) {
        SCOPED_TRACE(width);
        // A corner of walls closed by a diagonal; beyond the diagonal the 48x48 picture
        // runs on to its edge with no wall.
        auto isWall = [&](int x, int y) {
            if (x == 2 || y == 2) {
                return x >= 2 && y >= 2 && x + y <= 36;
            }
            const int d = x + y - 34;  // the cut, rising to the right
            return x > 2 && y > 2 && d >= 0 && d < width;
        };
        const Reach r = Explore(48, 48, 0, isWall, [](int, int) { return false; }, {{6, 6}});
        EXPECT_EQ(bool(r.leak), width == 1);
    }
}

TEST(Holes, SinkingBallFramesSitOnBlack) {
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "BallAnim" + std::to_string(k);
        SCOPED_TRACE(name);
        const Bitmap b = Load(name);
        const Colour black{0, 0, 0};
        for (Pos p : {Pos{0, 0}, Pos{10, 0}, Pos{0, 10}, Pos{10, 10}}) EXPECT_EQ(b.colour(p.first, p.second), black);
        long lit = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) lit += !(b.colour(x, y) == black);
        EXPECT_GT(lit, 4) << "a ball is drawn";
    }
}

}  // namespace
