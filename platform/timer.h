// Window timers, ticking as WM_TIMER messages.
#pragma once
#include "types.h"

// Timers never fire sooner than asked, nor more often than once a clock tick.
UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, void* unused);
BOOL KillTimer(HWND hWnd, UINT id);
