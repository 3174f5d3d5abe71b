#include "turns.h"

#include <string>

#include "../controls/controls.h"
#include "../course/course.h"
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"

void FindNumPlayers() {
    if (CheckSt[CS_PLAYERS1] == 1) TotalNumPlayers = 1;
    if (CheckSt[CS_PLAYERS2] == 1) TotalNumPlayers = 2;
    if (CheckSt[CS_PLAYERS3] == 1) TotalNumPlayers = 3;
    if (CheckSt[CS_PLAYERS4] == 1) TotalNumPlayers = 4;
}

// The count is drawn opaque, so a one-digit count covers the old one.
void UpdateStrokes(HDC hDC) {
    SetBkColor(hDC, RGB(192, 192, 192));
    hOldFont = SelectObject(hDC, hFont);
    const std::string count = std::to_string(Strokes);
    Text(hDC, 411, 115, count.c_str());
    Text(hDC, 370, 115, "Strokes:");
    // Between the last turn and the end-game card the last player stays named.
    const INT shown = CurrentPlayer < TotalNumPlayers ? CurrentPlayer : INT(TotalNumPlayers - 1);
    Text(hDC, 370, 100, PlayerName[shown]);
    SelectObject(hDC, hOldFont);
}

void NextPlayer(HDC hDC, HWND hWnd) {
    ButtonSt[BT_PUTT] = 1;
    PlayerScore[CurrentPlayer][CurrentHole] = Strokes;
    CurrentPlayer++;
    // The course is over: the card shows the empty column past the last player, and the
    // putt stays locked until the next new game.
    if (CurrentHole == 4 && CurrentPlayer == TotalNumPlayers) {
        UpdateScorecard(hDC, hWnd);
        FinalScoreUpdate();
        SetTimer(hWnd, TIMER_ENDGAME, 10, nullptr);
        return;
    }
    if (CurrentPlayer == TotalNumPlayers) {
        CurrentPlayer = 0;
        CurrentHole++;
    }
    DrawColorBitmap(hWnd, hHole[CurrentHole], HOLE_X, HOLE_Y, hDC);
    DrawBitmap(hWnd, hScript[CurrentHole + 1], HOLENUM_X, HOLENUM_Y, hDC);
    UpdateScorecard(hDC, hWnd);
    Led = 90;
    UpdateLed(hWnd, hDC);
    Strokes = 0;
    FillBox(hDC, 370, 100, 450, 132, LTGRAY_BRUSH);  // a shorter name must not show the old one's tail
    UpdateStrokes(hDC);
    PlaceBallOnTee();
    DrawBall(hDC);
    FillBox(hDC, BANNER_X, BANNER_Y, 412, 85, LTGRAY_BRUSH);  // takes a too-many-strokes banner away
    ShowPlayerNum(hDC, hWnd);
    FillBox(hDC, MONITOR_X, MONITOR_Y, MONITOR_X + MONITOR_WIDTH, MONITOR_Y + MONITOR_HEIGHT, BLACK_BRUSH);
    MonitorOff(hDC);
    RealizePalette(hDC);
    ButtonSt[BT_PUTT] = 0;
}

void ShowPlayerNum(HDC hDC, HWND hWnd) {
    DrawBitmap(hWnd, "Playerbmp", 232, 60, hDC);
    // After the last turn the number stays the last player's, not one past the table.
    const INT shown = CurrentPlayer < TotalNumPlayers ? CurrentPlayer : INT(TotalNumPlayers - 1);
    DrawBitmap(hWnd, PlayerNum[shown + 1], 298, 67, hDC);
}

void TooManyStrokes(HDC hDC, HWND hWnd) {
    DrawBitmap(hWnd, "TooManybmp", BANNER_X, BANNER_Y, hDC);
    ToomanyFlag = 0.0;
}

// Totals always show two digits, so 7 reads 07.
static void DrawTwoDigits(HDC hDC, HWND hWnd, INT value, INT x, INT y) {
    const INT tens = value / 10;
    DrawBitmap(hWnd, hScript[tens], x, y, hDC);
    DrawBitmap(hWnd, hScript[value - 10 * tens], INT(x + 9), y, hDC);
}

// Every digit is opaque, so nothing is cleared before the card is drawn again.
void UpdateScorecard(HDC hDC, HWND hWnd) {
    INT total = 0;
    for (int i = 0; i <= 8; ++i) {
        const INT y = INT(98 + 14 * i);
        DrawBitmap(hWnd, hScript[PlayerScore[CurrentPlayer][i]], 118, y, hDC);
        DrawBitmap(hWnd, hScript[CoursePars[i]], 80, y, hDC);
        total += PlayerScore[CurrentPlayer][i];
    }
    PlayerScore[CurrentPlayer][9] = total;
    DrawTwoDigits(hDC, hWnd, CoursePars[9], 118, 273);
    DrawTwoDigits(hDC, hWnd, PlayerScore[CurrentPlayer][9], 118, 288);
}

void FinalScoreUpdate() {
    for (int p = 0; p < TotalNumPlayers; ++p) {
        INT total = 0;
        for (int h = 0; h <= 8; ++h) total += PlayerScore[p][h];
        PlayerScore[p][9] = total;
    }
}
