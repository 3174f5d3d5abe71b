// The whole state of the game: plain globals, each touched only on the one UI thread.
#pragma once
#include "../platform/types.h"
#include "../resources/ids.h"

using INT = short;  // the game's integers are 16-bit

// Ball position and motion.
extern INT BallX, BallY;          // top-left pixel where the ball is drawn
extern INT OldBallX, OldBallY;    // where it was drawn last (restored before redrawing)
extern double dblX, dblY;         // exact position while rolling
extern double dblX2, dblY2;       // one step: cos and -sin of the direction
extern double radians;            // direction in radians; 0.0 = recompute from Degree
extern double Degree;             // direction of travel in degrees
extern INT Velocity;              // motion timer interval in ms; see VelocityStops (course/course.h)
extern INT CollissionFlag;        // terrain at the last step: 999, 1, 2, 3, 45, 90, 135, 180
extern INT SpecialCol;            // wall code of the last bounce, 999 for none
extern INT StrokesFlag;           // 1 cup, 2 hazard, during the tick that found it
extern double ToomanyFlag;        // 1.0: ninth stroke ended in a hazard
extern INT CurrBallAnim;          // step of the monitor animation, 0..6
extern INT BallAnimX, BallAnimY;  // the monitor ball's top-left pixel
extern INT OldBallAnimX, OldBallAnimY;
extern INT EqualFlag, EqualCounter;  // the monitor's level meter toggle and frame

// Aim and power.
extern INT Led;            // aim in whole degrees, 0..359
extern INT Oldpos;         // marker position drawn, 0..35
extern INT PowerMeter;     // putt power 1..13
extern INT OldPowerMeter;  // power the bars show

// Turns and scores.
extern INT CurrentHole, CurrentPlayer, TotalNumPlayers, Strokes;
extern INT PlayerScore[5][10];       // strokes by player and hole; column 9 the total
extern char PlayerName[5][26];       // Windows-1252, NUL-terminated
extern char HighScoreNames[11][26];  // row 10 is spare
extern INT HighScores[11];           // ascending; entry 10 is spare
extern INT HighNamesFlag[10];        // rows the last game entered
extern INT HighScoreFlag;            // the last game entered the table
// The table as "start.jub" held it when this game last read or wrote it: what another game
// has saved since shows against it. Known is 1 once the file has been read or written.
extern char FileScoreNames[10][26];
extern INT FileScores[10];
extern INT FileScoresKnown;

// Screen mode, mascot, music.
extern INT AnimFlag;            // 0 intro, 1 title screen, 2 game screen
extern INT Face, BlinkFlag;     // main window mascot frame and idle animation
extern INT Face2, BlinkFlag2;   // the same for the about box
extern INT MidiSong;            // 1 title music, 2 game music
extern INT color, colorchange;  // the flashing high-score rows

// Controls.
extern INT ButtonSt[20];  // push button BUTTON_BASE + k ignores presses when nonzero; slots BT_*
extern INT CheckSt[8];    // check box or option button CHECK_BASE + k is on; slots CS_*
extern INT OldOption, OlderOption;
extern INT MouseBtStateFlag, MouseInOutFlag, BtFlag;
extern HWND hOldWnd;

// Objects made at run time.
extern HBITMAP hHolebmp[13];  // the holes 0..4, then slots HB_*
extern HBITMAP FaceBmp[26];
extern HGLOBAL hSound[11];  // slots WAVE_*
extern const void* hWave[11];
extern HFONT hFont, hOldFont;
extern HBITMAP hBackground;
extern HBRUSH hBrush;
extern HPALETTE hNewPalette;
extern FARPROC lpfnAbtDlgProc, lpfnHighScoreDlgProc, lpfnOptionsDlgProc, lpfnNewGameDlgProc, lpfnEndGameDlgProc;

// Course tables, indexed by hole.
extern const INT CoursePars[11];
extern const INT BallStartX[9], BallStartY[9], SpecialHit[9];
extern const INT TunnelChangeX1[10], TunnelChangeY1[10], TunnelChangeX2[10], TunnelChangeY2[10];
// Direction-marker positions.
extern const INT Dirx[36], Diry[36];

// Tables of resource names.
extern const char* const hButtonup[12];
extern const char* const hButtondn[12];
extern const char* const hCheckbt[2];
extern const char* const hOptbt[2];
extern const char* const hFace[24];
extern const char* const hHole[13];
extern const char* const PlayerNum[5];
extern const char* const hScript[11];
extern const char* const SoundNames[11];
extern const char* const hEqual[3];
extern const char* const BallAnim[4];

// Every global above that the game changes, and the generator behind random, back to its
// value at start as declared, as if the program had just begun; for the tests.
void ResetGameGlobals();

// An integer from 0 to num - 1 from the never-seeded generator.
int random(int num);
// The generator behind random, 0..32767; tests replace it to choose outcomes.
extern int (*RandomSource)();
int StandardRand();
