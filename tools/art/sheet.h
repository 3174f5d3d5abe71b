#pragma once
#include "output.h"

namespace art {

// Every picture at 2x with its name, the five holes at 3x, and the title and game
// screens put together from the pictures as the game places them, for review by eye.
Image ContactSheet(const Output& out);

}  // namespace art
