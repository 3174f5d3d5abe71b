#pragma once
#include <string>

#include "../../platform/gdi_internal.h"

// Writes a surface as a PNG file; false on failure.
bool WritePng(const std::string& path, const Surface& s);
