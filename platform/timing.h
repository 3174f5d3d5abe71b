#pragma once
#include <cstdint>

// The game's pace (the ball, the roll-in, the power auto-repeat, the mascot) was tuned on
// a clock that ticked every 55 ms: no timer fires more often than this.
constexpr uint64_t kClockTickMs = 55;
