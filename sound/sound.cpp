#include "sound.h"

// Silent until the sound work lands; the callers are already wired to these.
void SetupWaves(HWND) {}
void PlayWave(const void*) {}
void PlayMidi(HWND) {}
void StopMidi(HWND) {}
void ObliterateMemory(HWND) {}
