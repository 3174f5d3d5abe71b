#include "output.h"

namespace art {

void MakeHoles(Output&) {}

}  // namespace art
