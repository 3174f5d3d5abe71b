#include "globals.h"

#include <cstring>
#include <vector>

INT BallX = 273, BallY = 284;
INT OldBallX = 273, OldBallY = 284;
double dblX = 273.0, dblY = 284.0;
double dblX2, dblY2;
double radians;
double Degree;
INT Velocity;
INT CollissionFlag = 999;
INT SpecialCol = 999;
INT StrokesFlag = 0;
double ToomanyFlag = 0.0;
INT CurrBallAnim = 0;
INT BallAnimX, BallAnimY;
INT OldBallAnimX, OldBallAnimY;
INT EqualFlag = 0, EqualCounter = 0;

INT Led = 90;
INT Oldpos = 9;
INT PowerMeter = 3;
INT OldPowerMeter = 3;

INT CurrentHole = 0, CurrentPlayer = 0, TotalNumPlayers = 0, Strokes = 0;
INT PlayerScore[5][10];
char PlayerName[5][26] = {"Sam", "Alex", "Robin", "Jo", ""};
char HighScoreNames[11][26] = {"Ace Tolvane",
                               "Holly Inwon",
                               "Putter Pan",
                               "Birdie Lane",
                               "Eagle Eddie",
                               "Chip Shotwell",
                               "Bunker Bob",
                               "Wanda Wedge",
                               "Rusty Iron",
                               "Lucky Lou",
                               ""};
INT HighScores[11] = {1, 2, 3, 4, 5, 23, 24, 25, 26, 27, 0};
INT HighNamesFlag[10];
INT HighScoreFlag = 0;
char FileScoreNames[10][26];
INT FileScores[10];
INT FileScoresKnown = 0;

INT AnimFlag = 0;
INT Face = 0, BlinkFlag = 0;
INT Face2 = 0, BlinkFlag2 = 0;
INT MidiSong = 1;
INT color = 0, colorchange = 32;

INT ButtonSt[20];
INT CheckSt[8] = {0, 1, 1, 0, 0, 0, 0, 0};
INT OldOption = 3, OlderOption = 3;
INT MouseBtStateFlag = 0, MouseInOutFlag = 0, BtFlag = 0;
HWND hOldWnd;

HBITMAP hHolebmp[13];
HBITMAP FaceBmp[26];
HGLOBAL hSound[11];
const void* hWave[11];
HFONT hFont, hOldFont;
HBITMAP hBackground;
HBRUSH hBrush;
HPALETTE hNewPalette;
FARPROC lpfnAbtDlgProc, lpfnHighScoreDlgProc, lpfnOptionsDlgProc, lpfnNewGameDlgProc, lpfnEndGameDlgProc;

const INT CoursePars[11] = {5, 5, 4, 3, 6, 0, 0, 0, 0, 23, 0};
const INT BallStartX[9] = {273, 323, 231, 296, 224};
const INT BallStartY[9] = {284, 282, 266, 216, 125};
const INT SpecialHit[9] = {2, 2, 1, 2, 1};
const INT TunnelChangeX1[10] = {0, 0, 298, 289, 235};
const INT TunnelChangeY1[10] = {0, 0, 117, 279, 193};
const INT TunnelChangeX2[10] = {0, 0, 328, 220, 262};
const INT TunnelChangeY2[10] = {0, 0, 129, 159, 172};

const INT Dirx[36] = {367, 367, 368, 369, 370, 372, 374, 376, 378, 380, 382, 384, 386, 388, 390, 391, 392, 393,
                      393, 393, 392, 391, 390, 388, 386, 384, 382, 380, 378, 376, 374, 372, 370, 369, 368, 367};
const INT Diry[36] = {376, 378, 380, 382, 384, 386, 387, 388, 389, 389, 389, 388, 387, 386, 384, 382, 380, 378,
                      376, 374, 372, 370, 368, 366, 365, 364, 363, 363, 363, 364, 365, 366, 368, 370, 372, 374};

const char* const hButtonup[12] = {
    "",          "NewGamebtup", "Optionsbtup", "Helpbtup",   "Exitbtup", "Arrowupbtup", "Arrowdnbtup",
    "Clockbtup", "Counterbtup", "Okbtup",      "Cancelbtup", "Puttbtup"};
const char* const hButtondn[12] = {
    "",          "NewGamebtdn", "Optionsbtdn", "Helpbtdn",   "Exitbtdn", "Arrowupbtdn", "Arrowdnbtdn",
    "Clockbtdn", "Counterbtdn", "Okbtdn",      "Cancelbtdn", "Puttbtdn"};
const char* const hCheckbt[2] = {"Checkbtup", "Checkbtdn"};
const char* const hOptbt[2] = {"Optbtup", "Optbtdn"};
const char* const hFace[24] = {"Tavlobmp1",  "Tavlobmp2",  "Tavlobmp3",  "Tavlobmp4",  "Tavlobmp5",
                               "Tavlobmp7",  "Tavlobmp9",  "Tavlobmp10", "Tavlobmp11", "Tavlobmp12",
                               "Tavlobmp13", "Tavlobmp14", "Tavlobmp15"};
const char* const hHole[13] = {"Hole4bmp", "Hole5bmp",     "Hole6bmp",      "Hole8bmp",    "Hole9bmp",
                               "Ball",     "HoleAnimBack", "WaterAnimBack", "LavaAnimBack"};
const char* const PlayerNum[5] = {"", "Player1bmp", "Player2bmp", "Player3bmp", "Player4bmp"};
const char* const hScript[11] = {"Script0", "Script1", "Script2", "Script3", "Script4",
                                 "Script5", "Script6", "Script7", "Script8", "Script9"};
const char* const SoundNames[11] = {"",      "Intro", "PuttSnd", "Wall", "Hole",
                                    "Water", "Door",  "Sizzle",  "tele", "Applause"};
const char* const hEqual[3] = {"Equal1bmp", "Equal2bmp", "Equal3bmp"};
const char* const BallAnim[4] = {"BallAnim1", "BallAnim2", "BallAnim3", "BallAnim4"};

// The classic linear congruential generator, never seeded: every run draws the same.
static uint32_t RandState = 1;
int StandardRand() {
    RandState = RandState * 1103515245u + 12345u;
    return int((RandState / 65536u) % 32768u);
}
int (*RandomSource)() = StandardRand;

int random(int num) { return int((long(RandomSource()) * num) / 32768L); }

namespace {

// A global's bytes as they were before anything ran: every global here is constant-
// initialised, so these copies, made while the program starts, hold the declared values.
struct Start {
    void* at;
    std::vector<unsigned char> bytes;
};
template <class T>
Start Keep(T& global) {
    const auto* p = reinterpret_cast<const unsigned char*>(&global);
    return Start{&global, std::vector<unsigned char>(p, p + sizeof global)};
}

const std::vector<Start> kStart = {
    Keep(BallX),
    Keep(BallY),
    Keep(OldBallX),
    Keep(OldBallY),
    Keep(dblX),
    Keep(dblY),
    Keep(dblX2),
    Keep(dblY2),
    Keep(radians),
    Keep(Degree),
    Keep(Velocity),
    Keep(CollissionFlag),
    Keep(SpecialCol),
    Keep(StrokesFlag),
    Keep(ToomanyFlag),
    Keep(CurrBallAnim),
    Keep(BallAnimX),
    Keep(BallAnimY),
    Keep(OldBallAnimX),
    Keep(OldBallAnimY),
    Keep(EqualFlag),
    Keep(EqualCounter),
    Keep(Led),
    Keep(Oldpos),
    Keep(PowerMeter),
    Keep(OldPowerMeter),
    Keep(CurrentHole),
    Keep(CurrentPlayer),
    Keep(TotalNumPlayers),
    Keep(Strokes),
    Keep(PlayerScore),
    Keep(PlayerName),
    Keep(HighScoreNames),
    Keep(HighScores),
    Keep(HighNamesFlag),
    Keep(HighScoreFlag),
    Keep(FileScoreNames),
    Keep(FileScores),
    Keep(FileScoresKnown),
    Keep(AnimFlag),
    Keep(Face),
    Keep(BlinkFlag),
    Keep(Face2),
    Keep(BlinkFlag2),
    Keep(MidiSong),
    Keep(color),
    Keep(colorchange),
    Keep(ButtonSt),
    Keep(CheckSt),
    Keep(OldOption),
    Keep(OlderOption),
    Keep(MouseBtStateFlag),
    Keep(MouseInOutFlag),
    Keep(BtFlag),
    Keep(hOldWnd),
    Keep(hHolebmp),
    Keep(FaceBmp),
    Keep(hSound),
    Keep(hWave),
    Keep(hFont),
    Keep(hOldFont),
    Keep(hBackground),
    Keep(hBrush),
    Keep(hNewPalette),
    Keep(lpfnAbtDlgProc),
    Keep(lpfnHighScoreDlgProc),
    Keep(lpfnOptionsDlgProc),
    Keep(lpfnNewGameDlgProc),
    Keep(lpfnEndGameDlgProc),
    Keep(RandState),
    Keep(RandomSource),
};

}  // namespace

void ResetGameGlobals() {
    for (const Start& s : kStart) std::memcpy(s.at, s.bytes.data(), s.bytes.size());
}
