// The main window's menu, from the template the resource script names.
#pragma once
#include "types.h"

HMENU GetMenu(HWND hWnd);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
