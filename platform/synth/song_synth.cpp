#include "song_synth.h"

#include <fluidsynth.h>

#include <vector>

#include "../song_file.h"

namespace {
// The songs sit a little under the effects, which carry the game's events (the level the
// songs always had).
constexpr double kSongGain = 0.9;
}  // namespace

fluid_settings_t* NewSongSettings() {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    // Only the samples of the instruments a song selects are read, not the whole soundfont.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings, "synth.sample-rate", kSongRate);
    fluid_settings_setnum(settings, "synth.gain", kSongGain);
    fluid_settings_setint(settings, "synth.midi-channels", kSynthChannels);
    // A reset would put the piano on every channel, and read its samples, at each start.
    fluid_settings_setint(settings, "player.reset-synth", 0);
    // A third of the synthesiser's work, measured on our songs, for a room the game does not
    // need: the levels stay within a few per cent.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    return settings;
}

fluid_synth_t* NewSongSynth(fluid_settings_t* settings) {
    fluid_synth_t* synth = new_fluid_synth(settings);
    // Linear between samples: another eighth of its work, and no loss a game's songs show.
    if (synth) fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    return synth;
}

void HoldSongInstruments(fluid_synth_t* synth, const std::string& bytes) {
    // Let go of the last song's instruments before reading this one's, so the two are never
    // in memory at once.
    for (int ch = 0; ch < kSynthChannels; ++ch) fluid_synth_unset_program(synth, ch);
    std::vector<int> held;
    int spare = kSongChannels;
    for (const SongInstrument& i : SongInstruments(bytes)) {
        bool same = false;
        for (int ch : held) {
            int font, bank, program;
            fluid_synth_get_program(synth, ch, &font, &bank, &program);
            same = same || (bank == i.bank && program == i.program);
        }
        if (same || spare == kSynthChannels) continue;
        fluid_synth_set_channel_type(synth, spare, i.bank == 128 ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        fluid_synth_bank_select(synth, spare, i.bank);
        if (fluid_synth_program_change(synth, spare, i.program) == FLUID_OK) held.push_back(spare++);
    }
}

fluid_player_t* StartSongPlay(fluid_synth_t* synth, const std::string& bytes) {
    for (int ch = 0; ch < kSongChannels; ++ch) {
        fluid_synth_cc(synth, ch, 121, 0);  // reset all controllers
        fluid_synth_cc(synth, ch, 7, 100);
        fluid_synth_cc(synth, ch, 10, 64);
        fluid_synth_cc(synth, ch, 0, 0);
        fluid_synth_unset_program(synth, ch);
        fluid_synth_set_channel_type(synth, ch, ch == 9 ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    }
    bool chosen[kSongChannels] = {};
    for (const SongInstrument& i : SongInstruments(bytes)) {
        if (chosen[i.channel]) continue;
        chosen[i.channel] = true;
        fluid_synth_bank_select(synth, i.channel, i.bank == 128 ? 0 : i.bank);
        fluid_synth_program_change(synth, i.channel, i.program);
    }
    fluid_player_t* player = new_fluid_player(synth);
    if (player && fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK)
        return player;
    if (player) delete_fluid_player(player);
    return nullptr;
}

bool WriteSongBlock(fluid_synth_t* synth, fluid_player_t* player, int16_t* out, int frames) {
    fluid_synth_write_s16(synth, frames, out, 0, 2, out, 1, 2);
    return fluid_player_get_status(player) == FLUID_PLAYER_DONE;
}
