// Sound effects from WAVE images in memory, and the soundtrack's command strings.
#pragma once
#include "types.h"

BOOL sndPlaySound(const void* wave, UINT flags);
DWORD mciSendString(const char* command, char* returnText, UINT returnLength, HWND callback);
