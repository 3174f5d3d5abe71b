/*
 * Keeps the current backend without owning it; SetBackend must come before CurrentBackend, which
 * otherwise aborts.
 */
#include "backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* current = nullptr;
}

void SetBackend(Backend* backend) { current = backend; }

Backend& CurrentBackend() {
    if (!current) {
        std::fprintf(stderr, "brackle: no backend set\n");
        std::abort();
    }
    return *current;
}
