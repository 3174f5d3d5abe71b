#include "course.h"

// The monitor sequences come with the cup and hazard work; until then the monitor stays
// on the scene the motion showed.
void AnimBallIn(HDC, HWND) {}
void AnimWaterIn(HDC, HWND) {}
