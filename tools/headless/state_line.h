#pragma once
#include <string>

// The game's state as one JSON line: its globals, the timers, the open dialog, the window
// records and the live graphics objects.
std::string StateLine();
