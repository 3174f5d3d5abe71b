// The end-game card, the high-score table with its pulsing new names, and the table update.
#include "highscores.h"
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../sound/sound.h"
#include "jub.h"

#include <cstdio>
#include <cstring>

namespace {

// Both digits always show, so 7 reads 07.
void TwoDigits(HWND hWnd, HDC hDC, INT value, int x, int y) {
    // For values from 0 to 99 both indexes stay within 0 to 9: 47 gives tens 4 and units 7.
    INT tens = value / 10;
    INT units = value - 10 * tens;
    DrawBitmap(hWnd, hScript[tens], x, y, hDC);
    DrawBitmap(hWnd, hScript[units], x + 10, y, hDC);
}

// A pen lives only as long as its lines.
void Rules(HDC hDC, int style, COLORREF colour, const int (*lines)[4], int count) {
    HPEN hPen = CreatePen(style, 1, colour);
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    for (int i = 0; i < count; ++i) {
        MoveTo(hDC, lines[i][0], lines[i][1]);
        LineTo(hDC, lines[i][2], lines[i][3]);
    }
    // GDI does not let a pen be deleted while it is selected, so the old one goes back first.
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
}

// Reads the course totals in column 9 of PlayerScore, which FinalScoreUpdate fills before
// NextPlayer sets the timer for this card. Rows lie 19 pixels apart, and the grid is drawn last,
// over the text.
void PaintCard(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    DrawColorBitmap(hWnd, "Titlebmp", 65, 134, hDC);
    GrayBox(hDC, 15, 15, 255, 104);
    SetBkColor(hDC, RGB(192, 192, 192));
    // hOldFont is a global that other drawing code also uses, so the font is put back before
    // anything else can overwrite it.
    hOldFont = HFONT(SelectObject(hDC, hFont));
    Text(hDC, 30, 20, "Player Name        Course Par       Course Score");
    for (int i = 0; i < TotalNumPlayers; ++i) Text(hDC, 25, 39 + 19 * i, PlayerName[i]);
    SelectObject(hDC, hOldFont);
    for (int i = 0; i < TotalNumPlayers; ++i) {
        TwoDigits(hWnd, hDC, CoursePars[9], 137, 41 + 19 * i);
        TwoDigits(hWnd, hDC, PlayerScore[i][9], 215, 41 + 19 * i);
    }
    // Each grey line has a white one a pixel below or to the right of it, such as y 34 and 35,
    // which makes the grid look engraved.
    static const int greyRows[4][4] = {{20, 34, 265, 34}, {20, 54, 265, 54}, {20, 74, 265, 74}, {20, 94, 265, 94}};
    static const int greyCols[2][4] = {{106, 20, 106, 114}, {185, 20, 185, 114}};
    static const int whiteRows[4][4] = {{20, 35, 265, 35}, {20, 55, 265, 55}, {20, 75, 265, 75}, {20, 95, 265, 95}};
    static const int whiteCols[2][4] = {{107, 20, 107, 114}, {186, 20, 186, 114}};
    Rules(hDC, PS_SOLID, RGB(128, 128, 128), greyRows, 4);
    Rules(hDC, PS_DOT, RGB(128, 128, 128), greyCols, 2);
    Rules(hDC, PS_SOLID, RGB(255, 255, 255), whiteRows, 4);
    Rules(hDC, PS_DOT, RGB(255, 255, 255), whiteCols, 2);
    EndPaint(hWnd, &ps);
}

void PaintTable(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    // Starts the pulse almost at once, and only when a game has entered a name. A repaint sets the
    // same timer id again, which replaces the running timer instead of adding a second.
    if (HighScoreFlag == 1) SetTimer(hWnd, TIMER_PULSE, 1, nullptr);
    DrawBitmap(hWnd, "BrackleMastersbmp", 35, 10, hDC);
    GrayBox(hDC, 35, 44, 220, 22);
    GrayBox(hDC, 35, 68, 220, 150);
    SetBkColor(hDC, RGB(192, 192, 192));
    hOldFont = HFONT(SelectObject(hDC, hFont));
    Text(hDC, 40, 48, "Player's Name                  Score");
    for (int i = 0; i < 10; ++i) Text(hDC, 41, 73 + 14 * i, HighScoreNames[i]);
    for (int i = 0; i < 10; ++i) {
        char score[8];
        std::snprintf(score, sizeof score, "%d", HighScores[i]);
        Text(hDC, 160, 73 + 14 * i, score);
    }
    SelectObject(hDC, hOldFont);
    MouseBtStateFlag = 0;
    MouseInOutFlag = 0;
    EndPaint(hWnd, &ps);
}

// One step of the new names through the greys, black to light grey and back.
void Pulse(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    SetBkColor(hDC, RGB(192, 192, 192));
    hOldFont = HFONT(SelectObject(hDC, hFont));
    SetTextColor(hDC, RGB(color, color, color));
    // The position must match the one in PaintTable, so that the new colour lands exactly on the
    // old text.
    for (int j = 0; j < 10; ++j)
        if (HighNamesFlag[j] == 1) Text(hDC, 41, 73 + 14 * j, HighScoreNames[j]);
    // The shade moves in steps of 32, and the equality tests rely on it hitting 256 and 0 exactly.
    // After 224 is drawn the sum is 256, which does not fit a colour byte, so 192 comes next and
    // the steps turn downward; after 32 comes 0, and they turn upward.
    color += colorchange;
    if (color == 256) {
        colorchange = -32;
        color = 192;
    }
    if (color == 0) colorchange = 32;
    SelectObject(hDC, hOldFont);
    SetTextColor(hDC, RGB(0, 0, 0));
    ReleaseDC(hWnd, hDC);
    // Replaces the 1 ms interval from PaintTable with 30 ms, the pace of all later steps.
    SetTimer(hWnd, TIMER_PULSE, 30, nullptr);
}

}  // namespace

// Needs the table sorted with the lowest score first, and final totals in column 9. Run it once
// per game, as a second call would enter the same totals again. With scores 30, 34, 40 a total of
// 34 stops at k = 1 and pushes the old 34 down.
void UpdateHighScores() {
    char templayer[26];
    INT temphigh, highflag;
    for (int p = 0; p < TotalNumPlayers; ++p) {
        INT total = PlayerScore[p][9];
        int k = 0;
        while (k < 10 && total > HighScores[k]) ++k;
        // Worse than all ten entries; a total equal to the tenth still replaces it.
        if (k == 10) continue;
        // Each entry from k down takes the one above it; the old tenth falls off.
        for (int i = 9; i > k; --i) {
            std::memcpy(templayer, HighScoreNames[i - 1], sizeof templayer);
            temphigh = HighScores[i - 1];
            // The flag moves with its name, so an entry made for an earlier player keeps pulsing
            // in its new row.
            highflag = HighNamesFlag[i - 1];
            std::memcpy(HighScoreNames[i], templayer, sizeof templayer);
            HighScores[i] = temphigh;
            HighNamesFlag[i] = highflag;
        }
        // Copied as a string: behind the NUL the slot keeps what it held, and the file stores it.
        const char* name = PlayerName[p];
        // The search stops after 25 bytes, so a name without a NUL is cut to 25 characters and the
        // last byte stays free for the terminator.
        const void* nul = std::memchr(name, 0, sizeof HighScoreNames[k] - 1);
        size_t length = nul ? size_t(static_cast<const char*>(nul) - name) : sizeof HighScoreNames[k] - 1;
        std::memcpy(HighScoreNames[k], name, length);
        HighScoreNames[k][length] = 0;
        HighScores[k] = total;
        HighNamesFlag[k] = 1;
        HighScoreFlag = 1;
    }
}

LRESULT ENDGAMEDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return 1;
        case WM_PAINT: PaintCard(hWnd); return 1;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDC_OK) {
                HWND hMain = GetParent(hWnd);
                SetTimer(hMain, TIMER_IDLE, 30, nullptr);
                AnimFlag = 1;
                MidiSong = 1;
                StopMidi(hMain);
                PlayMidi(hMain);
                // Must come before the test of HighScoreFlag below, since this call is what sets
                // it.
                UpdateHighScores();
                EndDialog(hWnd, 0);
                // The table lies over the card, which stays until the table closes.
                if (HighScoreFlag == 1) DialogBox(GetWindowInstance(hWnd), "HighDlg", hWnd, lpfnHighScoreDlgProc);
                return 1;
            }
            break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT HIGHSCOREDLGPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return 1;
        case WM_PAINT: PaintTable(hWnd); return 1;
        case WM_TIMER:
            if (wParam == TIMER_PULSE) {
                Pulse(hWnd);
                return 1;
            }
            break;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDC_OK) {
                // Besides writing the file, a successful save may merge in entries from another
                // running game and so change the table in memory.
                SaveJUB();
                KillTimer(hWnd, TIMER_PULSE);
                EndDialog(hWnd, 0);
                return 1;
            }
            break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
