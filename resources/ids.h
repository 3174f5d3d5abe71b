// The numbers the game, its resource script and its tests share. Only #define lines and
// comments: the resource compiler reads the #define lines too.
#pragma once

// Commands of the main window: its menu items and its controls send these.
#define CMD_HIGHSCORES 998  // menu "&High Scores"
#define CMD_ABOUT      999  // menu "&About..."
#define CMD_NEWGAME    1001 // menu "&New" and the New game button
#define CMD_OPTIONS    1002 // menu "&Options" and the Options button
#define CMD_HELP       1003 // menu "&Index" and the Help button
#define CMD_EXIT       1004 // menu "E&xit" and the Exit button
#define CMD_POWERUP    1005
#define CMD_POWERDOWN  1006
#define CMD_PUTT       1011
#define CMD_RULES      903  // menu "&Rules"
#define CMD_TOLVANE    905  // menu "&Tolvane"
#define CMD_DIAL       2001 // the aiming dial

// Controls of the dialogs.
#define IDC_NAME       101  // the new-game name field
#define IDC_OK         1009
#define IDC_CANCEL     1010
#define IDC_EFFECTS    3001 // check box "Sound F/X"
#define IDC_SOUNDTRACK 3002 // check box "Midi Soundtrack"
#define IDC_PLAYERS1   3003 // option buttons for 1..4 players
#define IDC_PLAYERS2   3004
#define IDC_PLAYERS3   3005
#define IDC_PLAYERS4   3006
