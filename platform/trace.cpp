/*
 * On only when the variable's value begins with 1.
 */
#include "trace.h"

#include <cstdlib>

bool TraceRequested() {
    static const bool on = [] {
        const char* v = std::getenv("BRACKLE_TRACE");
        return v && *v == '1';
    }();
    return on;
}
