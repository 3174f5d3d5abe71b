// Window timers: each ticks as a WM_TIMER message once it is due, never sooner than asked
// nor more often than once a clock tick.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backend.h"
#include "wm_input.h"
#include "timing.h"
#include "trace.h"
#include "wm_internal.h"

namespace wm_detail {

// The earliest due timer, ties going to the lower order number, or null when there are none. The
// pointer reaches into the timer list, so use it before the list changes.
const Timer* NextTimer() {
    const Timer* best = nullptr;
    for (const Timer& t : S().timers)
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
    return best;
}

}  // namespace wm_detail

using namespace wm_detail;

UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, void*) {
    if (!Live(hWnd)) return 0;
    if (TraceRequested())
        std::fprintf(stderr, "t=%llu timer %u set %u\n", (unsigned long long)CurrentBackend().Now(), id, elapseMs);
    // An interval of 10 comes due after 55 ms, one of 200 after 200.
    uint64_t due = CurrentBackend().Now() + std::max<uint64_t>(elapseMs, kClockTickMs);
    // Setting a live timer again restarts it in place, and its new order number puts it behind
    // others due at the same moment.
    for (Timer& t : S().timers)
        if (t.window == hWnd && t.id == id) {
            t.interval = elapseMs;
            t.due = due;
            t.order = S().timerOrder++;
            return id;
        }
    S().timers.push_back(Timer{hWnd, id, elapseMs, due, S().timerOrder++});
    return id;
}

BOOL KillTimer(HWND hWnd, UINT id) {
    auto& t = S().timers;
    auto it = std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == hWnd && x.id == id; });
    bool found = it != t.end();
    t.erase(it, t.end());
    if (found && TraceRequested())
        std::fprintf(stderr, "t=%llu timer %u killed\n", (unsigned long long)CurrentBackend().Now(), id);
    return found ? TRUE : FALSE;
}

namespace wm {

std::vector<TimerInfo> Timers() {
    std::vector<TimerInfo> out;
    for (const Timer& t : S().timers) out.push_back({t.window, t.id, t.interval});
    // Sorted by id alone, so timers of different windows that share an id come in no particular
    // order.
    std::sort(out.begin(), out.end(), [](const TimerInfo& a, const TimerInfo& b) { return a.id < b.id; });
    return out;
}

}  // namespace wm
