#include <cmath>

#include "../draw/draw.h"
#include "../platform/window.h"
#include "controls.h"

// The angle of the press about the dial's centre pixel (24, 22): 0 left, 90 below,
// 180 right, 270 above. The ball rolls away from the pressed side.
INT LedFromPress(int px, int py) {
    double x = px, y = py;
    double Dhyp, Dopp, theta;

    Dhyp = (x - 24) * (x - 24) + (y - 22) * (y - 22);
    if (Dhyp == 0) Dhyp = 0.001;
    else Dhyp = std::sqrt(Dhyp);
    Dopp = std::fabs(y - 22);
    if (y == 22) Dopp = 0.001;
    if (y > 22) Dhyp = -Dhyp;

    // The divisor falls a hair short of two pi, so straight below gives 89, not 90.
    theta = std::asin(Dopp / Dhyp) / 6.283185307 * 360;
    if (x >= 24) theta = theta + 180;
    else if (y > 22) theta = std::fabs(std::trunc(theta));
    else theta = std::fabs(std::trunc(90 - theta)) + 270;
    if (theta == 360) theta = 0;
    return INT(std::trunc(theta));
}

INT MarkerFromLed(INT aim) { return aim < 355 ? INT((aim + 5) / 10) : INT(0); }

LRESULT GENERICPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        Led = LedFromPress(LOWORD(lParam), HIWORD(lParam));
        SendMessage(GetParent(hWnd), WM_COMMAND, GetWindowWord(hWnd, GWW_ID),
                    MAKELONG(LOWORD(reinterpret_cast<LPARAM>(hWnd)), 0));
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

void UpdateLed(HWND hWnd, HDC hDC) {
    INT pos = MarkerFromLed(Led);
    if (pos != Oldpos) {
        DrawBitmap(hWnd, "DirNull", Dirx[Oldpos], Diry[Oldpos], hDC);
        Oldpos = pos;
    }
    DrawBitmap(hWnd, "DirObj", Dirx[pos], Diry[pos], hDC);
    // Last, because the markers near place 0 overlap the ball.
    DrawBitmap(hWnd, "DirBall", DIRBALL_X, DIRBALL_Y, hDC);
}
