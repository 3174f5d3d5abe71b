// The web edition's sound, in platform/web/audio.js (linked with --js-library): effects from
// the game's WAVE images through Web Audio, one at a time, and the songs rendered when the game
// was built (web-assets/*.mp3), one at a time, each play's end reported back.
//
// Browsers let a page sound only after a click or a key. Until then effects are not heard and
// the song asked for waits, to start from its beginning at the first gesture. Nothing here
// fails or blocks when there is no sound: effects are then silent and songs never end.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Starts listening for the first gesture; any call below does so as well.
void brackle_audio_init(void);

// Plays the WAVE image (PCM, 8 or 16 bits, one or two channels) at wave, bytes long, from its
// start, cutting off the effect that plays. Each image is read once, by its address: the game's
// resources do not move. Returns its length in ms, or 0 when it is not heard.
int brackle_audio_play_effect(const void* wave, size_t bytes);
// 1 while the last effect plays.
int brackle_audio_effect_playing(void);
void brackle_audio_stop_effect(void);

// Fetches a song's file ahead of its play (optional).
void brackle_audio_load_song(const char* url);
// Plays the song at url from its start, stopping the one that plays; play is the number its
// end is reported with. A song that cannot be fetched or decoded is silence, and never ends.
void brackle_audio_play_song(const char* url, uint32_t play);
// Stops the song: its end is not reported.
void brackle_audio_stop_song(void);
// A play that reaches its end goes to BrackleAudio.ended(play) in the browser's event loop;
// the page queues it as input (web_queue_song_ends), since the game may be suspended in a
// wait then.

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A synchronous effect: plays it and holds the caller until it is over, as the desktop does,
// and never much past its length should the browser hold the sound back. Needs Asyncify: the
// browser runs meanwhile.
inline void BrackleAudioPlayEffectToItsEnd(const void* wave, size_t bytes) {
    int ms = brackle_audio_play_effect(wave, bytes);
    if (ms <= 0) return;
    double deadline = emscripten_get_now() + ms + 1500;
    while (brackle_audio_effect_playing() && emscripten_get_now() < deadline) emscripten_sleep(5);
}
#endif
