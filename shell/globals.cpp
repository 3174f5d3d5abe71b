/*
 * Holds the game's shared state and its constant tables, and supplies its random numbers. The list
 * in globals.def is expanded twice under different GLOBAL macros: once to define each global, and
 * once in ResetGameGlobals to put it back, so a line added there is covered by both. Random draws
 * go through the replaceable RandomSource and are then scaled by random.
 */
#include "globals.h"

#include <cstring>
#include <type_traits>

// The initialiser comes in as __VA_ARGS__ because a braced list contains commas, which the
// preprocessor would otherwise take as separate arguments.
#define GLOBAL(type, name, dimensions, shown, ...) type name dimensions = __VA_ARGS__;
#include "globals.def"
#undef GLOBAL

// The pars of the five holes come first, and index 9 holds their sum: 5 + 5 + 4 + 3 + 6 = 23.
// Change a par and that total must change with it.
const INT CoursePars[11] = {5, 5, 4, 3, 6, 0, 0, 0, 0, 23, 0};
const INT BallStartX[9] = {273, 323, 231, 296, 224};
const INT BallStartY[9] = {284, 282, 266, 216, 125};
const INT SpecialHit[9] = {2, 2, 1, 2, 1};
const INT TunnelChangeX1[10] = {0, 0, 298, 289, 235};
const INT TunnelChangeY1[10] = {0, 0, 117, 279, 193};
const INT TunnelChangeX2[10] = {0, 0, 328, 220, 262};
const INT TunnelChangeY2[10] = {0, 0, 129, 159, 172};

// Dirx and Diry are read as pairs, 36 points round a closed ring: entry 0 is (367, 376) at the
// left, 9 is (380, 389), 18 is (393, 376) at the right and 27 is (380, 363).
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
// Thirteen names fill 24 slots; the remaining entries are null pointers, so an index past 12 names
// no bitmap.
const char* const hFace[24] = {"Tavlobmp1",  "Tavlobmp2",  "Tavlobmp3",  "Tavlobmp4",  "Tavlobmp5",
                               "Tavlobmp7",  "Tavlobmp9",  "Tavlobmp10", "Tavlobmp11", "Tavlobmp12",
                               "Tavlobmp13", "Tavlobmp14", "Tavlobmp15"};
// The first five entries are the hole pictures and are picked by CurrentHole, so their order must
// match the course tables.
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
int StandardRand() {
    RandState = RandState * 1103515245u + 12345u;
    // The low 16 bits of such a generator repeat in short cycles, so they are dropped; the next 15
    // give a result from 0 to 32767.
    return int((RandState / 65536u) % 32768u);
}

// Scales a draw of 0 to 32767 down to the range: with num 6, a draw of 16384 gives 98304 / 32768 =
// 3, and 32767 gives 5. A replacement RandomSource must stay within that range, or the result can
// reach num.
int random(int num) { return int((long(RandomSource()) * num) / 32768L); }

// Each value at start is worked out again from its line, so a global whose first value is
// computed while the program starts is put back as surely as a constant one.
void ResetGameGlobals() {
// Arrays cannot be assigned, so each start value is built as a local and copied over the global as
// bytes, which the assertion limits to types where that is allowed. Lines run in file order, so a
// start value that reads an earlier global sees it already reset.
#define GLOBAL(type, name, dimensions, shown, ...)                    \
    {                                                                 \
        using Start = type dimensions;                                \
        static_assert(std::is_trivially_copyable_v<Start>);           \
        const Start start = __VA_ARGS__;                              \
        std::memcpy(static_cast<void*>(&name), &start, sizeof start); \
    }
#include "globals.def"
#undef GLOBAL
}
