#include "output.h"

namespace art {

void MakeIcon(Output&) {}

}  // namespace art
