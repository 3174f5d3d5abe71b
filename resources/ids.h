// The numbers the game, its resource script and its tests share. Only #define lines and
// comments: the resource compiler reads the #define lines too.
#pragma once

// Commands of the main window: its menu items and its controls send these.
#define CMD_HIGHSCORES 998   // menu "&High Scores"
#define CMD_ABOUT      999   // menu "&About..."
#define CMD_NEWGAME    1001  // menu "&New" and the New game button
#define CMD_OPTIONS    1002  // menu "&Options" and the Options button
#define CMD_HELP       1003  // menu "&Index" and the Help button
#define CMD_EXIT       1004  // menu "E&xit" and the Exit button
#define CMD_POWERUP    1005
#define CMD_POWERDOWN  1006
#define CMD_PUTT       1011
#define CMD_RULES      903   // menu "&Rules"
#define CMD_TOLVANE    905   // menu "&Tolvane"
#define CMD_DIAL       2001  // the aiming dial

// Controls of the dialogs.
#define IDC_NAME       101  // the new-game name field
#define IDC_OK         1009
#define IDC_CANCEL     1010
#define IDC_EFFECTS    3001  // check box "Sound F/X"
#define IDC_SOUNDTRACK 3002  // check box "Midi Soundtrack"
#define IDC_PLAYERS1   3003  // option buttons for 1..4 players
#define IDC_PLAYERS2   3004
#define IDC_PLAYERS3   3005
#define IDC_PLAYERS4   3006

// Push button BUTTON_BASE + k keeps its state in ButtonSt[k] and draws hButtonup[k] and
// hButtondn[k]; check box or option button CHECK_BASE + k keeps its state in CheckSt[k].
#define BUTTON_BASE 1000
#define CHECK_BASE  3000

// Slots of ButtonSt: nonzero, the button ignores presses.
#define BT_OPTIONS   2
#define BT_HELP      3
#define BT_POWERUP   5
#define BT_POWERDOWN 6
#define BT_OK        9
#define BT_PUTT      11  // also the last push button
#define BT_PUTTING   18  // no button: 1 while a putt is under way, cup and hazard included

// Slots of CheckSt: 1 on, 0 off.
#define CS_EFFECTS    1
#define CS_SOUNDTRACK 2
#define CS_PLAYERS1   3  // the player count: exactly one of the four is on
#define CS_PLAYERS2   4
#define CS_PLAYERS3   5
#define CS_PLAYERS4   6

// Timers of the main window.
#define TIMER_OPENING 1  // the mascot's opening
#define TIMER_IDLE    2  // the mascot's blinks and glints on the title screen
#define TIMER_CUP     3  // the cup sequence on the monitor
#define TIMER_HAZARD  4  // the water or lava sequence on the monitor
#define TIMER_MOTION  5  // the rolling ball; its interval is Velocity
#define TIMER_TITLE   6  // the title and its music after the opening
#define TIMER_TOOMANY 7  // the stroke limit: banner and change of turn
#define TIMER_ENDGAME 8  // opens the end-game card
// Timers of other windows.
#define TIMER_ABOUT    20  // the about box's mascot
#define TIMER_REPEATUP 30  // a held power button repeats
#define TIMER_REPEATDN 31
#define TIMER_PULSE    86  // the high-score table's new names

// Slots of hSound and hWave, in the order of SoundNames.
#define WAVE_INTRO    1
#define WAVE_PUTT     2
#define WAVE_WALL     3
#define WAVE_HOLE     4
#define WAVE_WATER    5
#define WAVE_DOOR     6
#define WAVE_SIZZLE   7
#define WAVE_TELE     8
#define WAVE_APPLAUSE 9  // the last sound

// Slots of hHolebmp past the five holes (0..4).
#define HB_BALL       5
#define HB_CUPSCENE   6  // the monitor's close-ups
#define HB_WATERSCENE 7
#define HB_LAVASCENE  8

// Topics of the help file.
#define HELP_INDEX   1
#define HELP_RULES   2
#define HELP_TOLVANE 4

// Layout of the main window, in client pixels.
#define CLIENT_WIDTH   480
#define CLIENT_HEIGHT  428
#define PANEL_X        184  // the course panel, where the dialogs lie and the hole is built
#define PANEL_Y        58
#define PANEL_WIDTH    284
#define PANEL_HEIGHT   266
#define HOLE_X         200  // a hole picture's top-left pixel
#define HOLE_Y         84
#define MASCOT_X       247  // the mascot's frames, and the title below them
#define MASCOT_Y       110
#define TITLE_X        247
#define TITLE_Y        202
#define PRESENTS_X     303
#define PRESENTS_Y     168
#define MONITOR_X      371  // the monitor's black screen, where the sequences play
#define MONITOR_Y      228
#define MONITOR_WIDTH  82
#define MONITOR_HEIGHT 61
#define LEVEL_X        411  // the monitor's level meter
#define LEVEL_Y        298
#define BANNER_X       212  // the too-many-strokes banner, over the player label
#define BANNER_Y       60
#define HOLENUM_X      338  // the hole's number digit
#define HOLENUM_Y      351
#define DIRBALL_X      381  // the ball in the middle of the aiming dial
#define DIRBALL_Y      377
// Layout of the about box, in its own client pixels.
#define ABOUT_MASCOT_X 65
#define ABOUT_MASCOT_Y 21
