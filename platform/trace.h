// BRACKLE_TRACE=1 asks the platform for its log lines: the sounds and songs, the timers and
// the audio device's opening and closing. Read once, by whichever part logs first.
#pragma once

bool TraceRequested();
