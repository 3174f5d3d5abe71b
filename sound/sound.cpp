/*
 * Loads the sound effects, plays them and the soundtrack, and releases the game's resources at
 * exit. SetupWaves must run before an effect is played, since it fills hWave, and the settings in
 * CheckSt decide whether anything is heard.
 */
#include "sound.h"

#include "../platform/gdi.h"
#include "../platform/resource.h"
#include "../platform/sound.h"
#include "../platform/window.h"

void SetupWaves(HWND hWnd) {
    HINSTANCE hInstance = GetWindowInstance(hWnd);
    for (int k = 1; k <= WAVE_APPLAUSE; ++k) {
        HRSRC hRes = FindResource(hInstance, SoundNames[k], RT_RCDATA);
        hSound[k] = LoadResource(hInstance, hRes);
        hWave[k] = LockResource(hSound[k]);
    }
}

void PlayWave(const void* wave) {
    if (CheckSt[CS_EFFECTS] == 1) {
        // A null sound stops the one still playing, so the new effect cuts in at once.
        sndPlaySound(nullptr, 0);
        sndPlaySound(wave, SND_ASYNC | SND_MEMORY);
    }
}

void PlayMidi(HWND hWnd) {
    if (CheckSt[CS_SOUNDTRACK] != 1) return;
    if (MidiSong == 1) {
        mciSendString("open midi.mid alias midi", nullptr, 80, hWnd);
        // With notify, the window gets MM_MCINOTIFY when the song ends, and WNDPROC answers by
        // calling PlayMidi again, which loops it.
        mciSendString("play midi from 1 notify", nullptr, 80, hWnd);
    } else if (MidiSong == 2) {
        // The alias may still belong to the previous song, so it is freed before game.mid takes
        // it.
        mciSendString("close midi wait", nullptr, 80, hWnd);
        mciSendString("open game.mid alias midi", nullptr, 80, hWnd);
        mciSendString("play midi from 1 notify", nullptr, 80, hWnd);
    }
}

void StopMidi(HWND hWnd) { mciSendString("close midi wait", nullptr, 80, hWnd); }

void ObliterateMemory(HWND hWnd) {
    // Asynchronous effects play straight from the loaded resources, so playback stops before they
    // are freed.
    sndPlaySound(nullptr, 0);
    for (int k = 1; k <= WAVE_APPLAUSE; ++k) FreeResource(hSound[k]);
    StopMidi(hWnd);
    KillTimer(hWnd, TIMER_OPENING);
    DeleteObject(hFont);
    DeleteObject(hBrush);
    DeleteObject(hBackground);
    for (int i = 0; i <= 12; ++i) DeleteObject(FaceBmp[i]);
    for (int i = 0; i <= 8; ++i) DeleteObject(hHolebmp[i]);
    PostQuitMessage(0);
}
