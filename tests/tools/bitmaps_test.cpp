// The bitmap resources as the game looks them up: every name present with its size,
// depth and header, and the few pictures whose pixels the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "tests/bmp_reader.h"

namespace {

// One table of names, sizes and depths, built by AllBitmaps, is held against the bitmap directory
// in both directions: each entry needs a readable file with an exact header, and each file needs
// an entry. The resource script must match the same table, so adding or removing a picture means
// changing the table, its expected count, the script and the directory together. Separate tests
// read pixels of the ball and the dial pictures. Paths are relative, so the program must run from
// the directory that holds resources/.
struct Expected {
    std::string name;
    int w, h, bits;
};

std::vector<Expected> AllBitmaps() {
    std::vector<Expected> v = {
        {"Firstbmp", 150, 160, 8},
        {"Scorecardbmp", 150, 175, 8},
        {"Totalsbmp", 150, 85, 8},
        {"CourseNamebmp", 150, 64, 8},
        {"Flashbmp", 58, 72, 8},
        {"Monitorbmp", 100, 100, 8},
        {"Presentsbmp", 51, 14, 8},
        {"Titlebmp", 164, 50, 8},
        {"Hole4bmp", 152, 221, 8},
        {"Hole5bmp", 152, 221, 8},
        {"Hole6bmp", 152, 221, 8},
        {"Hole8bmp", 152, 221, 8},
        {"Hole9bmp", 152, 221, 8},
        {"HoleAnimBack", 82, 61, 8},
        {"WaterAnimBack", 82, 61, 8},
        {"LavaAnimBack", 82, 61, 8},
        {"Meterdk", 24, 4, 4},
        {"Meterlt", 24, 4, 4},
        {"DirBall", 11, 11, 4},
        {"DirObj", 15, 12, 4},
        {"DirNull", 15, 12, 4},
        {"Playerbmp", 64, 28, 4},
        {"Monitorltbmp", 2, 2, 4},
        {"VCRltbmp", 7, 3, 4},
        {"Ball", 5, 5, 4},
        {"Constructbmp", 282, 30, 4},
        {"TooManybmp", 200, 25, 4},
        {"Optionsbmp", 76, 30, 4},
        {"BrackleMastersbmp", 220, 30, 4},
        {"BrackleBrush", 8, 8, 4},
    };
    // Numbers 6 and 8 are not in the series, so a file with either number would fail the directory
    // test.
    for (int f : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15})
        v.push_back({"Tavlobmp" + std::to_string(f), 164, 38, 8});
    const std::vector<Expected> buttons = {{"NewGame", 120, 32, 4}, {"Options", 120, 32, 4}, {"Help", 120, 32, 4},
                                           {"Exit", 120, 32, 4},    {"Arrowup", 30, 34, 4},  {"Arrowdn", 30, 34, 4},
                                           {"Ok", 80, 32, 4},       {"Cancel", 80, 32, 4},   {"Putt", 48, 48, 4},
                                           {"Check", 16, 16, 4},    {"Opt", 16, 16, 4}};
    // Each button has two pictures of equal size and depth: NewGame gives NewGamebtup and
    // NewGamebtdn, so 11 buttons add 22 entries.
    for (const Expected& b : buttons)
        for (const char* look : {"btup", "btdn"}) v.push_back({b.name + look, b.w, b.h, b.bits});
    for (int d = 0; d <= 9; ++d) v.push_back({"Script" + std::to_string(d), d == 3 ? 10 : 9, 11, 4});
    for (int p = 1; p <= 4; ++p) v.push_back({"Player" + std::to_string(p) + "bmp", 10, 15, 4});
    for (int k = 1; k <= 4; ++k) v.push_back({"BallAnim" + std::to_string(k), 11, 11, 4});
    for (int k = 1; k <= 3; ++k) v.push_back({"Equal" + std::to_string(k) + "bmp", 20, 6, 4});
    return v;
}

std::string PathOf(const std::string& name) { return "resources/bitmaps/" + name + ".bmp"; }

// The order counts, since the table is compared entry by entry: light grey (192) sits at index 7,
// before dark grey (128) at index 8.
const std::vector<testbmp::Colour> kStandard16 = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

TEST(Bitmaps, EveryPictureHasItsSizeDepthAndHeader) {
    const std::vector<Expected> all = AllBitmaps();
    // 30 listed outright, 13 Tavlobmp, 22 buttons, 10 Script digits, 4 Player, 4 BallAnim and 3
    // Equal make 86.
    EXPECT_EQ(all.size(), 86u);
    for (const Expected& e : all) {
        SCOPED_TRACE(e.name);
        auto bmp = testbmp::Read(PathOf(e.name));
        // Must stop here, as the checks below dereference the result; pictures later in the table
        // then go unchecked in that run.
        ASSERT_TRUE(bmp) << "missing or unreadable";
        EXPECT_EQ(bmp->width, e.w);
        EXPECT_EQ(bmp->height, e.h);
        EXPECT_EQ(bmp->bits, e.bits);
        EXPECT_EQ(bmp->headerSize, 40u);
        EXPECT_EQ(bmp->planes, 1);
        EXPECT_EQ(bmp->compression, 0u);
        // Zero means the full table for the depth, which is why the sizes below count 16 or 256
        // entries.
        EXPECT_EQ(bmp->colourCount, 0u);
        const size_t colours = e.bits == 4 ? 16 : 256;
        // Rows are padded to whole 4-byte units: Ball, 5 pixels at 4 bits, has (20 + 31) / 32 = 1
        // unit, so 4 bytes a row.
        const size_t stride = ((size_t(e.w) * e.bits + 31) / 32) * 4;
        // File header, info header and 4 bytes per colour: pixels start at 118 for 4 bits and at
        // 1078 for 8.
        EXPECT_EQ(bmp->offBits, 14 + 40 + 4 * colours);
        // An exact size rules out trailing bytes as well as truncation: Ball is 118 + 4 * 5 = 138
        // bytes.
        EXPECT_EQ(bmp->fileSize, 14 + 40 + 4 * colours + stride * e.h);
        EXPECT_EQ(bmp->declaredSize, bmp->fileSize);
        if (e.bits == 4) {
            EXPECT_EQ(bmp->table, kStandard16) << "16-colour pictures use the standard colours";
        }
    }
}

TEST(Bitmaps, NoPictureBesideTheOnesTheGameNames) {
    std::set<std::string> names;
    for (const Expected& e : AllBitmaps()) names.insert(e.name + ".bmp");
    for (const auto& f : std::filesystem::directory_iterator("resources/bitmaps"))
        EXPECT_TRUE(names.count(f.path().filename().string())) << f.path();
}

// White and light grey are no terrain colours, so the ball never senses its own image.
TEST(Bitmaps, BallIsAWhiteDiscWithLightGreyCorners) {
    auto ball = testbmp::Read(PathOf("Ball"));
    ASSERT_TRUE(ball);
    const testbmp::Colour white{255, 255, 255}, grey{192, 192, 192};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool corner = (x == 0 || x == 4) && (y == 0 || y == 4);
            EXPECT_EQ(ball->colour(x, y), corner ? grey : white) << x << "," << y;
        }
}

TEST(Bitmaps, DirNullIsPlainLightGreyAndTheMarkerSitsOnIt) {
    auto blank = testbmp::Read(PathOf("DirNull"));
    auto marker = testbmp::Read(PathOf("DirObj"));
    auto ball = testbmp::Read(PathOf("DirBall"));
    ASSERT_TRUE(blank && marker && ball);
    const testbmp::Colour grey{192, 192, 192};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 15; ++x) EXPECT_EQ(blank->colour(x, y), grey);
    // The marker and the dial ball are drawn over the grey dial panel: their edges are grey.
    for (const auto* b : {&*marker, &*ball}) {
        EXPECT_EQ(b->colour(0, 0), grey);
        EXPECT_EQ(b->colour(b->width - 1, b->height - 1), grey);
    }
}

TEST(Bitmaps, ResourceScriptNamesEveryResourceFile) {
    std::ifstream rc("resources/brackle.rc");
    ASSERT_TRUE(rc) << "resources/brackle.rc";
    std::map<std::string, std::string> bitmaps, raw;
    std::string icon;
    // The whole line must be a name, an upper-case type and a quoted path; other lines are
    // skipped. The trailing \s* also takes the carriage return of a CRLF file.
    const std::regex line(R"re(^\s*(\w+)\s+(BITMAP|RCDATA|ICON)\s+"([^"]+)"\s*$)re");
    for (std::string l; std::getline(rc, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        const std::string kind = m[2];
        EXPECT_TRUE(std::filesystem::exists("resources/" + m[3].str())) << m[3];
        if (kind == "BITMAP") bitmaps[m[1]] = m[3];
        if (kind == "RCDATA") raw[m[1]] = m[3];
        if (kind == "ICON") icon = m[1];
    }
    // A name the script lacks is inserted here with an empty path, so it fails the comparison
    // instead of throwing.
    for (const Expected& e : AllBitmaps()) EXPECT_EQ(bitmaps[e.name], "bitmaps/" + e.name + ".bmp");
    // Missing names were just added by the lookups above, so a difference in size means the script
    // has names outside the table.
    EXPECT_EQ(bitmaps.size(), AllBitmaps().size());
    for (const char* s : {"Intro", "PuttSnd", "Wall", "Hole", "Water", "Door", "Sizzle", "tele", "Applause"})
        EXPECT_EQ(raw[s], std::string("sounds/") + s + ".wav");
    EXPECT_EQ(icon, "BrackleIcon");
}

}  // namespace
