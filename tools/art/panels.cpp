#include "output.h"

namespace art {

void MakePanels(Output&) {}

}  // namespace art
