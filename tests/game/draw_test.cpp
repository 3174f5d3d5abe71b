// The panel bevels and engraved lines pixel for pixel, and pictures drawn through their
// own palettes: the right colours, the DC as it was, nothing left alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/bmp_reader.h"
#include "tests/surface_check.h"
#include "draw/draw.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/resource_data.h"

namespace {

constexpr uint32_t kUntouched = 0x123456;
constexpr uint32_t kBlack = 0x000000, kDarkGrey = 0x808080, kLightGrey = 0xC0C0C0, kWhite = 0xFFFFFF;

using surfacecheck::ExpectSame;
using surfacecheck::PaintFile;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { hDC = gdi::MakeWindowDC(nullptr, &screen, 0, 0, RECT{0, 0, 480, 428}); }
    void TearDown() override { gdi::FreeWindowDC(hDC); }
    Surface screen{480, 428, kUntouched};
    HDC hDC = nullptr;
};

struct Band {
    int x0, x1, y0, y1;  // inclusive
    uint32_t colour;
};
struct FrameCase {
    const char* what;
    std::function<void(HDC)> draw;
    std::vector<Band> bands;
};

TEST_F(DrawTest, PanelAndEngravedLinesLandOnTheirExactPixels) {
    const std::vector<FrameCase> cases = {
        {"course panel",
         [](HDC dc) { GrayBox(dc, 180, 54, 290, 272); },
         {{180, 469, 54, 54, kBlack},
          {180, 180, 54, 325, kBlack},
          {181, 469, 55, 55, kDarkGrey},
          {181, 181, 55, 325, kDarkGrey},
          {182, 468, 56, 56, kDarkGrey},
          {182, 182, 56, 324, kDarkGrey},
          {182, 469, 325, 325, kWhite},
          {469, 469, 56, 325, kWhite},
          {183, 468, 57, 324, kLightGrey}}},
        // Both run one pixel past the 480-pixel client area and are clipped there.
        {"line under the buttons",
         [](HDC dc) { SpeedBumpH(dc, 0, 44, 481); },
         {{0, 480, 44, 44, kBlack}, {0, 480, 45, 45, kWhite}}},
        {"line beside the scorecard",
         [](HDC dc) { SpeedBumpV(dc, 170, 44, 420); },
         {{170, 170, 44, 463, kBlack}, {171, 171, 44, 463, kWhite}}},
        // One that ends inside: its end pixel stays unpainted.
        {"short line",
         [](HDC dc) { SpeedBumpV(dc, 10, 20, 30); },
         {{10, 10, 20, 49, kBlack}, {11, 11, 20, 49, kWhite}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(screen.px.begin(), screen.px.end(), kUntouched);
        Surface want(480, 428, kUntouched);
        for (const Band& b : c.bands)
            for (int y = b.y0; y <= std::min(b.y1, want.h - 1); ++y)
                for (int x = b.x0; x <= std::min(b.x1, want.w - 1); ++x) want.px[size_t(y) * want.w + x] = b.colour;
        const int objects = LiveGdiObjects();
        c.draw(hDC);
        EXPECT_EQ(LiveGdiObjects(), objects) << "the dark-grey pen outlived the call";
        ExpectSame(screen, want);
    }
}

// A 256-colour picture's bits start after 256 table entries, a 16-colour one's after 16:
// the ball, kept as a device bitmap, must come out white with light-grey corners.
TEST_F(DrawTest, ColourPicturesDrawAsTheirFilesAndLeaveTheDCAsItWas) {
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {{"Titlebmp", 247, 202}, {"Hole4bmp", 200, 84}, {"Ball", 273, 284}};
    LOGPALETTE one{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE mine = CreatePalette(&one);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(screen.px.begin(), screen.px.end(), kUntouched);
        HPALETTE before = SelectPalette(hDC, mine, FALSE);
        const int objects = LiveGdiObjects(), loads = OutstandingResourceLoads();

        DrawColorBitmap(nullptr, c.name, c.x, c.y, hDC);

        EXPECT_EQ(LiveGdiObjects(), objects);
        EXPECT_EQ(OutstandingResourceLoads(), loads);
        EXPECT_EQ(SelectPalette(hDC, before, FALSE), mine) << "the DC's palette was not put back";
        Surface want(480, 428, kUntouched);
        PaintFile(want, c.name, c.x, c.y);
        ExpectSame(screen, want);
    }
    DeleteObject(mine);
}

}  // namespace
