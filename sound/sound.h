// Sound effects, the soundtrack and the shutdown.
#pragma once
#include "../shell/globals.h"

void SetupWaves(HWND hWnd);
void PlayWave(const void* wave);
void PlayMidi(HWND hWnd);
void StopMidi(HWND hWnd);
void ObliterateMemory(HWND hWnd);
