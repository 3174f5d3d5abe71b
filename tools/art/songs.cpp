#include "output.h"

namespace art {

void MakeSongs(Output&) {}

}  // namespace art
