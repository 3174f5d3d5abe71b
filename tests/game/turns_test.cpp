// After the last player's fifth hole the turn points one past the players; the name
// field and the player digit then show the last player rather than reading past them.
#include <gtest/gtest.h>

#include "draw/draw.h"
#include "tests/headless_fixture.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/window.h"
#include "scoring/turns.h"
#include "tests/surface_check.h"

namespace {

using Turns = HeadlessTest<>;

TEST_F(Turns, AfterTheLastTurnTheLastPlayerIsShown) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TurnsTestMain";
    RegisterClass(&wc);
    HWND hWnd =
        CreateWindow("TurnsTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 428, nullptr, nullptr, nullptr, nullptr);
    hFont = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                       DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
    TotalNumPlayers = 4;
    Strokes = 0;

    // The player banner and the name field drawn for one turn, read back pixel by pixel.
    auto image = [&](INT player) {
        HDC hDC = GetDC(hWnd);
        RECT all{0, 0, 480, 428};
        FillRect(hDC, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
        CurrentPlayer = player;
        ShowPlayerNum(hDC, hWnd);
        UpdateStrokes(hDC);
        Surface s(480, 428);
        for (int y = 0; y < 428; ++y)
            for (int x = 0; x < 480; ++x) {
                COLORREF c = GetPixel(hDC, x, y);
                s.px[size_t(y) * 480 + x] = (uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        ReleaseDC(hWnd, hDC);
        return s;
    };
    Surface last = image(3), past = image(4);
    surfacecheck::ExpectSame(past, last);
    Surface want = last;
    surfacecheck::PaintFile(want, "Player4bmp", 298, 67);
    surfacecheck::ExpectSame(last, want);

    DeleteObject(hFont);
}

}  // namespace
