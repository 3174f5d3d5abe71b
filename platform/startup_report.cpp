/*
 * Times the start of the process on the boot clock and reports it on standard error when the
 * environment asks. Mark and SplashShown add steps to one table through Record, until
 * FirstFrameShown adds its own, prints the table and closes it.
 */
#include "startup_report.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace startup {
namespace {

struct Step {
    const char* name;
    double ms;
};

bool On() {
    static const bool on = [] {
        const char* v = std::getenv("BRACKLE_REPORT_FIRST_FRAME");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}

double BootMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The process's start on the same clock: field 22 of /proc/self/stat, in clock ticks since boot.
double StartMs() {
    // Worked out once. Without a readable start time, the moment of the first call serves as zero.
    static const double start = [] {
        char stat[1024] = {};
        FILE* f = std::fopen("/proc/self/stat", "r");
        if (!f) return BootMs();
        size_t n = std::fread(stat, 1, sizeof stat - 1, f);
        std::fclose(f);
        stat[n] = 0;
        const char* p = std::strrchr(stat, ')');  // the name may hold spaces; fields count from here
        // The bracket ends field 2, so twenty spaces further on p stands just before field 22.
        for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
        if (!p) return BootMs();
        return std::strtod(p + 1, nullptr) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }();
    return start;
}

Step steps[32];
int count = 0;
bool reported = false;  // marks after the first frame are not wanted

double Record(const char* step) {
    double ms = BootMs() - StartMs();
    // A 33rd step is not stored, but its time is still returned to be printed. The name is kept as
    // a pointer.
    if (!reported && count < int(sizeof steps / sizeof steps[0])) steps[count++] = {step, ms};
    return ms;
}

}  // namespace

void Mark(const char* step) {
    if (On()) Record(step);
}

void SplashShown() {
    static bool said = false;
    if (!On() || said) return;
    said = true;
    std::fprintf(stderr, "splash-ms %.0f\n", Record("splash"));
}

void FirstFrameShown() {
    if (!On() || reported) return;
    std::fprintf(stderr, "first-frame-ms %.0f\n", Record("first-frame"));
    // Set after Record, so the first frame itself still enters the table.
    reported = true;
    for (int i = 0; i < count; ++i) std::fprintf(stderr, "startup-step %s %.1f\n", steps[i].name, steps[i].ms);
}

}  // namespace startup
