// The synthesiser the songs play on: its settings, the start of each play and the end of one.
// The desktop plays the songs on it as they go, and the web edition's songs are rendered on it
// when the game is built, so the two sound the same and end at the same moment.
#pragma once
#include <cstdint>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

constexpr int kSongRate = 44100;
// The synthesiser is written a block at a time, and a play's end is seen at the end of the
// block in which its player finished. 23 ms: effects, which share the desktop's device, follow
// the game closely enough, and the device wakes 43 times a second.
constexpr int kSongBlockFrames = 1024;
// Channels past the song's sixteen hold its instruments, so the player never loads samples
// while it plays when the song selects them.
constexpr int kSongChannels = 16, kSynthChannels = 32;
// The one soundfont the rendered songs use, and the desktop's first choice: the General MIDI
// font of the package fluid-soundfont-gm.
constexpr const char* kSongSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Settings for the songs' synthesiser; null when there is no memory for them.
_fluid_hashtable_t* NewSongSettings();
// A synthesiser on those settings, with no soundfont yet; null when it cannot start.
_fluid_synth_t* NewSongSynth(_fluid_hashtable_t* settings);
// Once a song is loaded (bytes: its Standard MIDI File), before any play of it: lets go of
// the last song's instruments and holds this one's on the spare channels.
void HoldSongInstruments(_fluid_synth_t* synth, const std::string& bytes);
// A play from the song's start, its channels reset first, each with the instrument it starts
// on. Null when the synthesiser's player refuses the song; else delete_fluid_player it once
// nothing writes the synthesiser for it.
_fluid_player_t* StartSongPlay(_fluid_synth_t* synth, const std::string& bytes);
// Writes frames of interleaved 16-bit stereo at kSongRate. True when the player reached the
// song's end in them: that is where the play ends, with nothing more from the synthesiser.
bool WriteSongBlock(_fluid_synth_t* synth, _fluid_player_t* player, int16_t* out, int frames);
