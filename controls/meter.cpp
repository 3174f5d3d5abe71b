#include "../draw/draw.h"
#include "controls.h"

// Segment k (1..13) has its top edge at 415 - 5k; the two bars stand at x 185 and 257.
static void DrawSegment(HWND hWnd, const char* name, int k, HDC hDC) {
    DrawBitmap(hWnd, name, 185, INT(415 - 5 * k), hDC);
    DrawBitmap(hWnd, name, 257, INT(415 - 5 * k), hDC);
}

void UpdateMeter(HWND hWnd, HDC hDC) {
    for (int k = 13; k >= 1; k--) DrawSegment(hWnd, k <= PowerMeter ? "Meterlt" : "Meterdk", k, hDC);
}

// Every change is one step, so only the top segment of the two values differs.
void ChangeMeter(HWND hWnd, HDC hDC) {
    if (OldPowerMeter < PowerMeter) DrawSegment(hWnd, "Meterlt", PowerMeter, hDC);
    else DrawSegment(hWnd, "Meterdk", OldPowerMeter, hDC);
    OldPowerMeter = PowerMeter;
}
