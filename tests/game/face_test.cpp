// The mascot's idle step on both mascots: when a blink or glint starts, which frames each
// tick shows, and the opening's hand-over to the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "tests/headless_fixture.h"
#include "mascot/mascot.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kUntouched = 0x123456;

// Outcomes for random(n), in the order the step should ask for them: (value, n).
std::deque<std::pair<int, int>> gOutcomes;
bool gAskedTooOften = false;
int ChosenRand() {
    if (gOutcomes.empty()) {
        gAskedTooOften = true;
        return 32767;  // the least likely to start anything
    }
    auto [value, range] = gOutcomes.front();
    gOutcomes.pop_front();
    return (value * 32768 + range - 1) / range;
}

// Frame i is one flat colour, so a pixel names the frame drawn last.
uint32_t FrameColour(int i) { return 0x102030u + uint32_t(i) * 0x0A0000u; }

// A 4-bit picture of one colour. Frame 6 is made half as wide: after the glint's last
// tick its right half still shows frame 12, proving 12 came first within that tick.
HBITMAP FlatFrame(HDC hDC, int width, uint32_t colour) {
    const int height = 38, stride = ((width * 4 + 31) / 32) * 4;
    std::vector<uint8_t> dib(40 + 64 + size_t(stride) * height, 0);
    BITMAPINFOHEADER h{};
    h.biSize = 40, h.biWidth = width, h.biHeight = height, h.biPlanes = 1, h.biBitCount = 4;
    std::memcpy(dib.data(), &h, 40);
    dib[40] = colour & 255, dib[41] = (colour >> 8) & 255, dib[42] = (colour >> 16) & 255;
    return CreateDIBitmap(hDC, &h, CBM_INIT, dib.data() + 40 + 64, reinterpret_cast<const BITMAPINFO*>(dib.data()),
                          DIB_RGB_COLORS);
}

struct Mascot {
    const char* name;
    INT* face;
    INT* blink;
    void (*tick)(HDC);
    int x, y;
};
const Mascot kMascots[] = {{"main window", &Face, &BlinkFlag, MascotIdleTick, 247, 110},
                           {"about box", &Face2, &BlinkFlag2, MascotAboutTick, 65, 21}};

class FaceTest : public HeadlessTest<> {
protected:
    void SetUp() override {
        hDC = gdi::MakeWindowDC(nullptr, &screen, 0, 0, RECT{0, 0, 480, 428});
        for (int i = 0; i < 13; ++i) FaceBmp[i] = FlatFrame(hDC, i == 6 ? 82 : 164, FrameColour(i));
        RandomSource = ChosenRand;
        gOutcomes.clear();
        gAskedTooOften = false;
    }
    void TearDown() override {
        for (int i = 0; i < 13; ++i) DeleteObject(FaceBmp[i]);
        gdi::FreeWindowDC(hDC);
    }
    // Runs one tick on a fresh screen; the frame it left at the mascot's place, or -1.
    int Tick(const Mascot& m) {
        std::fill(screen.px.begin(), screen.px.end(), kUntouched);
        m.tick(hDC);
        uint32_t p = screen.px[size_t(m.y + 1) * screen.w + m.x + 1];
        for (int i = 0; i < 13; ++i)
            if (p == FrameColour(i)) return i;
        EXPECT_EQ(p, kUntouched) << "something else was drawn";
        return -1;
    }
    Surface screen{480, 428, kUntouched};
    HDC hDC = nullptr;
};

TEST_F(FaceTest, IdleTickStartsABlinkOrGlintOnlyOnALowDrawAndDrawsNothingYet) {
    struct Case {
        const char* what;
        std::deque<std::pair<int, int>> outcomes;
        INT blink, face;
    };
    const Case cases[] = {
        {"glint", {{2, 100}, {6, 10}}, 2, 7},
        {"blink", {{2, 100}, {5, 10}}, 1, 4},
        {"nothing", {{3, 100}}, 0, 1},  // the opening leaves the face at 1
    };
    for (const Mascot& m : kMascots)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.what);
            *m.face = 1, *m.blink = 0;
            gOutcomes = c.outcomes;
            gAskedTooOften = false;
            EXPECT_EQ(Tick(m), -1) << "a start must not draw";
            EXPECT_TRUE(gOutcomes.empty());
            EXPECT_FALSE(gAskedTooOften) << "asked random once too often";
            EXPECT_EQ(*m.blink, c.blink);
            EXPECT_EQ(*m.face, c.face);
        }
}

TEST_F(FaceTest, BlinkShowsFourFiveSixAndGlintSevenToTwelveThenRests) {
    struct Case {
        const char* what;
        INT blink, face;
        std::vector<int> frames;
    };
    const Case cases[] = {{"blink", 1, 4, {4, 5, 6}}, {"glint", 2, 7, {7, 8, 9, 10, 11, 6}}};
    for (const Mascot& m : kMascots)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.what);
            *m.blink = c.blink, *m.face = c.face;
            std::vector<int> shown;
            for (size_t i = 0; i < c.frames.size(); ++i) shown.push_back(Tick(m));
            EXPECT_EQ(shown, c.frames);
            if (c.blink == 2) {
                EXPECT_EQ(screen.px[size_t(m.y + 1) * screen.w + m.x + 150], FrameColour(12))
                    << "frame 12 was not drawn before the resting frame";
            }
            EXPECT_EQ(*m.blink, 0);
            EXPECT_EQ(*m.face, 0);
            // Back to idle: the next tick asks random(100) again and draws nothing on a miss.
            gOutcomes = {{99, 100}};
            EXPECT_EQ(Tick(m), -1);
            EXPECT_TRUE(gOutcomes.empty());
        }
}

LRESULT MainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(FaceTest, OpeningShowsFramesZeroToSixThenHandsOverToTheTitleScreen) {
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "FaceTestMain";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("FaceTestMain", "", WS_POPUP, 0, 0, 480, 428, nullptr, nullptr, nullptr, nullptr);
    auto timer = [&](UINT id) -> int {
        for (const wm::TimerInfo& t : wm::Timers())
            if (t.window == hWnd && t.id == id) return int(t.interval);
        return -1;
    };
    AnimFlag = 0, Face = 0;
    struct Step {
        int frame, timer1;
    };
    // The closed eyes hold 2.5 s before they open to the intro sound.
    const Step steps[] = {{0, 75}, {1, 75}, {2, 75}, {3, 75}, {4, 2500}, {5, 30}};
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        std::fill(screen.px.begin(), screen.px.end(), kUntouched);
        MascotOpeningTick(hWnd, hDC);
        EXPECT_EQ(screen.px[size_t(111) * screen.w + 248], FrameColour(s.frame));
        EXPECT_EQ(timer(TIMER_OPENING), s.timer1);
        EXPECT_EQ(AnimFlag, 0);
        EXPECT_EQ(timer(TIMER_IDLE), -1);
    }
    MascotOpeningTick(hWnd, hDC);
    EXPECT_EQ(screen.px[size_t(111) * screen.w + 248], FrameColour(6));
    EXPECT_EQ(timer(TIMER_OPENING), -1);
    EXPECT_EQ(timer(TIMER_IDLE), 30);
    EXPECT_EQ(timer(TIMER_TITLE), 2000);
    EXPECT_EQ(AnimFlag, 1);
    EXPECT_EQ(Face, 1);
}

}  // namespace
