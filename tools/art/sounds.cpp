#include "output.h"

namespace art {

void MakeSounds(Output&) {}

}  // namespace art
