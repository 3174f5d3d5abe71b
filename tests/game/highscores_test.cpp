// The high-score table: where a game's totals enter it (ties in front, later players
// pushing earlier ones down or out), the new names pulsing through the greys, and names
// shown exactly as typed.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless_fixture.h"
#include "platform/wm_input.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "scoring/highscores.h"

namespace {

// The table code on the game's globals, as at start in each test and after it.
class HighScoreTable : public ::testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    // The built-in scores under names that tell where each came from.
    static void BuiltInTable() {
        // Lower scores are better, so the table runs upwards. The gap between 5 and 23 leaves room
        // for totals that land in the middle.
        const char* names[10] = {"o1", "o2", "o3", "o4", "o5", "o23", "o24", "o25", "o26", "o27"};
        const INT scores[10] = {1, 2, 3, 4, 5, 23, 24, 25, 26, 27};
        for (int i = 0; i < 10; ++i) {
            // The whole slot is cleared, not just the string, so no bytes of an earlier case's
            // name remain behind the new NUL.
            std::memset(HighScoreNames[i], 0, sizeof HighScoreNames[i]);
            std::strcpy(HighScoreNames[i], names[i]);
            HighScores[i] = scores[i];
            // Flags from an earlier case would otherwise move down with their entries and be taken
            // for new ones.
            HighNamesFlag[i] = 0;
        }
        HighScoreFlag = 0;
    }
};

// A new entry's name is copied into its slot as a string: behind its NUL the slot keeps the
// bytes of the name it held, which the settings file then stores.
TEST_F(HighScoreTable, ANewNameIsCopiedAsAString) {
    BuiltInTable();
    const char held[26] = "Maximilian Oberhauser-Ng";  // entry 5 (score 23) before the game
    std::memcpy(HighScoreNames[5], held, sizeof held);
    for (int p = 0; p < 5; ++p) std::memset(PlayerName[p], 0, sizeof PlayerName[p]);
    const char typed[] = "Ann\0bytes a longer name left";
    std::memcpy(PlayerName[0], typed, sizeof typed);
    // Column 9 holds a player's total. 20 lies between 5 and 23, so the entry goes to index 5, the
    // slot of the long name.
    PlayerScore[0][9] = 20;
    TotalNumPlayers = 1;

    UpdateHighScores();

    EXPECT_STREQ(HighScoreNames[5], "Ann");
    // The new name and its NUL take 4 bytes, and the other 22 of the 26 must still be those of the
    // old name. Entry 6 has to match in full, because moving an entry down copies the slot and not
    // just the string.
    EXPECT_EQ(std::memcmp(HighScoreNames[5] + 4, held + 4, 22), 0) << "the bytes behind the NUL";
    EXPECT_EQ(std::memcmp(HighScoreNames[6], held, 26), 0) << "the old entry moved down whole";
    EXPECT_EQ(HighScores[5], 20);
}

struct Player {
    const char* name;
    INT total;
};
struct Case {
    const char* what;
    std::vector<Player> players;
    int count;          // TotalNumPlayers; rows past it hold a stale total
    const char* names;  // the table afterwards, space-separated
    INT scores[10];
    INT flags[10];
};

// Splits at white space, so the names in a case's expected table must not contain spaces.
std::vector<std::string> Words(const char* s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST_F(HighScoreTable, TotalsEnterInFrontOfTheFirstScoreNotBetter) {
    // With its NUL this name fills the 26-byte slot exactly, the longest a slot can hold.
    const char* const name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // Players enter one after another, each into the table the previous one left. With four
    // qualifiers, 10, 11 and 12 take places 5, 6 and 7, then the second 10 goes in front of the
    // first and moves all three down, giving Di, Ann, Bob, Cy and then the old 23. Flags travel
    // with their entries, and whatever passes the tenth place is dropped.
    const std::vector<Case> cases = {
        {"a 25 goes in front of the old 25; the 27 leaves",
         {{"Ann", 25}},
         1,
         "o1 o2 o3 o4 o5 o23 o24 Ann o25 o26",
         {1, 2, 3, 4, 5, 23, 24, 25, 25, 26},
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"five holes in one go in front of the built-in 5",
         {{"Ann", 5}},
         1,
         "o1 o2 o3 o4 Ann o5 o23 o24 o25 o26",
         {1, 2, 3, 4, 5, 5, 23, 24, 25, 26},
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"a total equal to the last score still enters",
         {{"Ann", 27}},
         1,
         "o1 o2 o3 o4 o5 o23 o24 o25 o26 Ann",
         {1, 2, 3, 4, 5, 23, 24, 25, 26, 27},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"past the last score, and a stale row past the players, nothing enters",
         {{"Ann", 28}, {"Bob", 1}},
         1,
         "o1 o2 o3 o4 o5 o23 o24 o25 o26 o27",
         {1, 2, 3, 4, 5, 23, 24, 25, 26, 27},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"two players with the same total: the later stands in front",
         {{"Ann", 25}, {"Bob", 25}},
         2,
         "o1 o2 o3 o4 o5 o23 o24 Bob Ann o25",
         {1, 2, 3, 4, 5, 23, 24, 25, 25, 25},
         {0, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"a player who misses does not stop the next from being compared from the top",
         {{"Ann", 30}, {"Bob", 2}},
         2,
         "o1 Bob o2 o3 o4 o5 o23 o24 o25 o26",
         {1, 2, 2, 3, 4, 5, 23, 24, 25, 26},
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"four qualifiers: those pushed down keep their flag",
         {{"Ann", 10}, {"Bob", 11}, {"Cy", 12}, {"Di", 10}},
         4,
         "o1 o2 o3 o4 o5 Di Ann Bob Cy o23",
         {1, 2, 3, 4, 5, 10, 10, 11, 12, 23},
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
        {"an entry of the same game pushed past the tenth place is gone",
         {{"Ann", 27}, {"Bob", 1}},
         2,
         "Bob o1 o2 o3 o4 o5 o23 o24 o25 o26",
         {1, 1, 2, 3, 4, 5, 23, 24, 25, 26},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a 25-character name is copied whole",
         {{name25, 1}},
         1,
         "ABCDEFGHIJKLMNOPQRSTUVWXY o1 o2 o3 o4 o5 o23 o24 o25 o26",
         {1, 1, 2, 3, 4, 5, 23, 24, 25, 26},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltInTable();
        // All five rows are cleared, not just those in use, so a total from the previous case
        // cannot enter this one.
        for (int p = 0; p < 5; ++p) {
            std::memset(PlayerName[p], 0, sizeof PlayerName[p]);
            for (INT& s : PlayerScore[p]) s = 0;
        }
        for (size_t p = 0; p < c.players.size(); ++p) {
            std::strncpy(PlayerName[p], c.players[p].name, sizeof PlayerName[p]);
            PlayerScore[p][9] = c.players[p].total;
        }
        // The count is set apart from the number of rows filled, so a case can leave a tempting
        // total of 1 in a row that must be ignored.
        TotalNumPlayers = INT(c.count);

        UpdateHighScores();

        std::vector<std::string> want = Words(c.names);
        // The loop below indexes the words by entry, so a wrong number of them has to stop the
        // test here.
        ASSERT_EQ(want.size(), 10u);
        bool entered = false;
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            // This has to come before the name is made into a string, which reads on until it
            // finds a NUL.
            ASSERT_NE(std::memchr(HighScoreNames[i], 0, 26), nullptr) << "not NUL-terminated";
            EXPECT_EQ(std::string(HighScoreNames[i]), want[i]);
            EXPECT_EQ(HighScores[i], c.scores[i]);
            EXPECT_EQ(HighNamesFlag[i], c.flags[i]);
            entered = entered || c.flags[i];
        }
        // The flag that starts the pulse must be set exactly when the table holds a new entry.
        EXPECT_EQ(HighScoreFlag, entered ? 1 : 0);
    }
}

// The high-score dialog's window procedure in a window of the dialog's size.
class HighScoreWindow : public HeadlessTest<HeadlessBackend, HighScoreTable> {
protected:
    void SetUp() override {
        // The reset in the base set-up puts hFont back to nullptr, so it has to run before the
        // font is created.
        HighScoreTable::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = HIGHSCOREDLGPROC;
        wc.lpszClassName = "HighScoresTestTable";
        RegisterClass(&wc);
        hWnd_ = CreateWindow("HighScoresTestTable", "", WS_POPUP | WS_VISIBLE, 0, 0, 284, 266, nullptr, nullptr,
                             nullptr, nullptr);
        hFont = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                           DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
        BuiltInTable();
    }
    void TearDown() override {
        // The font is deleted first, because the reset that follows clears hFont and the handle
        // would be lost.
        DeleteObject(hFont);
        HighScoreTable::TearDown();
    }

    // The interval of the table's TIMER_PULSE, or -1 when it is not running.
    int PulseTimer() const {
        // Timers are matched by window as well as by id, so one of the same number on another
        // window does not count.
        for (const wm::TimerInfo& t : wm::Timers())
            if (t.window == hWnd_ && t.id == TIMER_PULSE) return int(t.interval);
        return -1;
    }
    COLORREF Pixel(POINT p) const {
        HDC dc = GetDC(hWnd_);
        COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(hWnd_, dc);
        return c;
    }
    // A pixel of the name in entry i drawn in the given colour, left of the score column.
    POINT NamePixel(int i, COLORREF ink) const {
        HDC dc = GetDC(hWnd_);
        // The scan goes row by row from the top left and stops both loops at the first match. A
        // result of -1, -1 means the row has no pixel of exactly that colour.
        POINT found{-1, -1};
        for (int y = 73 + 14 * i; y < 87 + 14 * i && found.x < 0; ++y)
            for (int x = 41; x < 155 && found.x < 0; ++x)
                if (GetPixel(dc, x, y) == ink) found = {x, y};
        ReleaseDC(hWnd_, dc);
        return found;
    }
    // The name row of entry i, pixel by pixel.
    std::vector<COLORREF> Row(int i) const {
        HDC dc = GetDC(hWnd_);
        std::vector<COLORREF> out;
        // Each row is 14 pixels high and starts at 73 + 14i, so entry 7 covers 171 to 184.
        // Stopping before 155 keeps the score out.
        for (int y = 73 + 14 * i; y < 87 + 14 * i; ++y)
            for (int x = 41; x < 155; ++x) out.push_back(GetPixel(dc, x, y));
        ReleaseDC(hWnd_, dc);
        return out;
    }

    HWND hWnd_ = nullptr;
};

TEST_F(HighScoreWindow, NewNamesPulseFromBlackToLightGreyAndBackWhileTheOthersStayBlack) {
    HighNamesFlag[2] = HighNamesFlag[7] = 1;
    HighScoreFlag = 1;
    color = 0, colorchange = 32;
    SendMessage(hWnd_, WM_PAINT, 0, 0);
    EXPECT_EQ(PulseTimer(), 1) << "painting starts the pulse almost at once";
    // The pixels are picked while the names are still black from the first painting. Once the
    // pulse runs, their colour changes and a search for black could miss them.
    POINT flagged[2] = {NamePixel(2, RGB(0, 0, 0)), NamePixel(7, RGB(0, 0, 0))};
    POINT other = NamePixel(3, RGB(0, 0, 0));
    ASSERT_GE(flagged[0].x, 0);
    ASSERT_GE(flagged[1].x, 0);
    ASSERT_GE(other.x, 0);

    // A tick draws with the current shade and then moves it on, so the first tick still draws 0.
    // The direction turns at 224 and again at 0, and a full round takes 14 ticks.
    const int greys[] = {0, 32, 64, 96, 128, 160, 192, 224, 192, 160, 128, 96, 64, 32, 0, 32, 64};
    for (size_t step = 0; step < std::size(greys); ++step) {
        SCOPED_TRACE("tick " + std::to_string(step));
        // The timer message is sent by hand, so the steps don't depend on real time.
        SendMessage(hWnd_, WM_TIMER, TIMER_PULSE, 0);
        int g = greys[step];
        EXPECT_EQ(Pixel(flagged[0]), RGB(g, g, g));
        EXPECT_EQ(Pixel(flagged[1]), RGB(g, g, g));
        EXPECT_EQ(Pixel(other), RGB(0, 0, 0));
        // The first tick replaces the opening interval of 1 with the steady 30.
        EXPECT_EQ(PulseTimer(), 30);
    }
    // After the last tick drew 64, color already holds the next shade, 96, and the step is
    // positive again.
    EXPECT_EQ(color, 96);
    EXPECT_EQ(colorchange, 32);
}

TEST_F(HighScoreWindow, WithoutANewEntryNothingPulses) {
    HighNamesFlag[2] = 1;  // a flag the pulse would show, were it started
    HighScoreFlag = 0;
    SendMessage(hWnd_, WM_PAINT, 0, 0);
    EXPECT_EQ(PulseTimer(), -1);
}

TEST_F(HighScoreWindow, APercentSignInANameIsShownAsTyped) {
    // Used as a format string, this name would have its %d and %s replaced and its %% shortened to
    // one sign.
    const char name[] = "100%d %s%%";
    std::strcpy(HighScoreNames[0], name);
    SendMessage(hWnd_, WM_PAINT, 0, 0);
    // The dialog's own drawing has to be kept before the row is cleared and written again below.
    std::vector<COLORREF> painted = Row(0);

    // The same text written plainly over a cleared row.
    HDC dc = GetDC(hWnd_);
    // The right and bottom edges are not filled, so this covers exactly the pixels that Row(0)
    // reads.
    RECT row{41, 73, 155, 87};
    FillRect(dc, &row, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    // The text background matches the light-grey brush, so the boxes behind the letters blend into
    // the cleared row.
    SetBkColor(dc, RGB(192, 192, 192));
    HGDIOBJ old = SelectObject(dc, hFont);
    TextOut(dc, 41, 73, name, int(std::strlen(name)));
    SelectObject(dc, old);
    ReleaseDC(hWnd_, dc);

    // Two empty rows would also be equal, so the comparison below proves something only if there
    // is ink in the row.
    EXPECT_NE(NamePixel(0, RGB(0, 0, 0)).x, -1) << "the name is drawn at all";
    EXPECT_EQ(painted, Row(0));
}

}  // namespace
