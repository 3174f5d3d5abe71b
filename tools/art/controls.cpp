#include "output.h"

namespace art {

void MakeControls(Output&) {}

}  // namespace art
