// Benchmark, not a test: the cost of one motion step (the sensing of the four corners and
// the two 5x5 copies) and of a whole power-13 putt, on the first hole in a headless window.
#include <chrono>
#include <cstdio>

#include "../../course/course.h"
#include "../../draw/draw.h"
#include "../../platform/gdi.h"
#include "../../platform/headless/headless.h"
#include "../../platform/window.h"
#ifdef BRACKLE_BENCH_IN_PAGE
#include <cstdlib>

#include "../../platform/web/web_backend.h"
#endif

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
#ifdef BRACKLE_BENCH_IN_PAGE
    // Never taken: it keeps the page's waits in the program, so that Asyncify instruments the
    // game's code as it does in the page.
    if (std::getenv("BRACKLE_NEVER")) {
        WebBackend page(false);
        SetBackend(&page);
        page.Wait(0);
    }
#endif
    HeadlessBackend backend;
    SetBackend(&backend);
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchMain";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("BenchMain", "", WS_POPUP | WS_VISIBLE, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, nullptr,
                             nullptr, nullptr, nullptr);
    HDC hDC = GetDC(hWnd);
    DrawColorBitmap(hWnd, hHole[0], HOLE_X, HOLE_Y, hDC);
    SetupHole(hWnd, hDC);
    CurrentHole = 0;

    // One step: up and down the stem of the first hole, where nothing is met.
    const int steps = 200000;
    PlaceBallOnTee();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        dblY = 284 - (i % 40);
        CheckCollission(hDC);
        MoveBall(hDC);
    }
    double perStep = Seconds(std::chrono::steady_clock::now() - t0) / steps;

    // A whole putt at power 13 straight up from the tee, off the walls of the first hole.
    const int putts = 2000;
    int ticks = 0, moved = 0;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < putts; ++i) {
        PlaceBallOnTee();
        PowerMeter = 13;
        Led = 90;
        Strokes = 1;
        Putt(hWnd);
        for (ticks = 0; Velocity <= VelocityStops && ticks < 1000; ++ticks) CalcNewPos(hWnd, hDC);
        moved = BallStartY[0] - BallY;
    }
    double perPutt = Seconds(std::chrono::steady_clock::now() - t0) / putts;

    std::printf("motion step (4 corners sensed, 2 copies): %.0f ns\n", perStep * 1e9);
    std::printf(
        "power-13 putt from the first tee, bouncing up the course: %.1f us (%d ticks, ball %d px above the tee)\n",
        perPutt * 1e6, ticks, moved);
    ReleaseDC(hWnd, hDC);
    SetBackend(nullptr);
    return 0;
}
