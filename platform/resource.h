// Resources compiled into the program, found by name without regard to case.
#pragma once
#include "types.h"

HRSRC FindResource(HINSTANCE inst, const char* name, int type);
HGLOBAL LoadResource(HINSTANCE inst, HRSRC res);
void* LockResource(HGLOBAL res);
BOOL FreeResource(HGLOBAL res);
DWORD SizeofResource(HINSTANCE inst, HRSRC res);

// Movable memory blocks (the palette record).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);
