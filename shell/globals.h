// The whole state of the game: plain globals, each touched only on the one UI thread.
#pragma once
#include "../platform/types.h"
#include "../resources/ids.h"

using INT = short;  // the game's integers are 16-bit

// The generator behind random; tests replace RandomSource to choose outcomes.
using RandomFn = int (*)();
using SaveFn = void (*)();
int StandardRand();

// The globals the game changes, each declared from its line in globals.def.
#define GLOBAL(type, name, dimensions, shown, ...) extern type name dimensions;
#include "globals.def"
#undef GLOBAL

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

// Every global of globals.def back to its value at start, as if the program had just begun;
// for the tests.
void ResetGameGlobals();

// An integer from 0 to num - 1 from the never-seeded generator.
int random(int num);
