#include "output.h"

namespace art {

void MakeMascot(Output&) {}

}  // namespace art
