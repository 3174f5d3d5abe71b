// With BRACKLE_REPORT_FIRST_FRAME=1 on standard error: when the splash and the first frame
// of the main window were on the screen, and how long each step of the start took, all in
// ms from the process's start (the kernel's start time, which counts in 10 ms clock ticks).
// Off by default: a mark is then one test of a flag.
#pragma once

namespace startup {
// Remembers that the step named (a literal) ended now.
void Mark(const char* step);
// The splash is on the screen: "splash-ms N".
void SplashShown();
// The main window's first frame is on the screen: "first-frame-ms N", then a line
// "startup-step NAME MS" for each mark so far. Only the first call says anything.
void FirstFrameShown();
}  // namespace startup
