// Sound on a real machine: effects from WAVE images in memory on one channel, and one song
// at a time from a FluidSynth synthesiser with a General MIDI soundfont, mixed under them.
// Without an audio device, a soundfont or a playable song there is silence, said once.
#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// How long the end of the program waits for the sound's threads.
constexpr std::chrono::milliseconds kSoundEndWait{2000};

class SdlAudio {
public:
    // startTicks: SDL_GetTicks64() when the program's clock started, so the trace of the
    // device opening and closing has the same times as the rest of the trace.
    explicit SdlAudio(uint64_t startTicks = SDL_GetTicks64());
    ~SdlAudio();

    // Stops the sound and its thread, waiting at most wait for it. False: the thread is stuck
    // in a call that does not return (a device or file that blocks); nothing is freed then,
    // and the program should leave without destroying this.
    bool End(std::chrono::milliseconds wait);

    void PlayEffect(const uint8_t* wave, size_t bytes, bool async);
    void StopEffect();

    bool OpenSong(const std::string& file);
    void PlaySong(uint32_t play);
    void CloseSong();

    // The SDL event type whose code is the number of a play that reached its end.
    uint32_t SongEndEvent() const { return songEndEvent_; }

private:
    // Loading a song reads the soundfont and the samples of its instruments, and opening the
    // device can take a while on some sound systems: both happen on this thread so the game
    // never waits for them.
    struct Job {
        enum Kind { Load, Play, Halt, Wake, Quit } kind;
        std::string file;
        uint32_t play = 0;
    };
    void Post(Job job);
    void Worker();
    void Complain(const std::string& what);
    void Trace(const char* what);

    // Worker only.
    bool StartSynth();
    void LoadSong(const std::string& file);
    void StartPlay(uint32_t play);
    void Halt();
    void OpenDevice();
    void CloseDeviceIfIdle();

    static void Fill(void* self, Uint8* stream, int len);
    void Mix(int16_t* out, int frames);

    bool ready_ = false;
    bool trace_ = false;
    uint64_t start_ = 0;
    uint32_t songEndEvent_ = 0;
    std::map<const uint8_t*, std::vector<int16_t>> effects_;  // converted to the device's format
    std::atomic<bool> complained_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread worker_;
    std::condition_variable done_;
    bool finished_ = false;  // the worker has let go of everything, under mutex_

    // What the device's thread plays, under mix_.
    std::mutex mix_;
    const std::vector<int16_t>* effect_ = nullptr;
    size_t effectAt_ = 0;
    _fluid_player_t* player_ = nullptr;  // set while a song plays
    uint32_t playing_ = 0;               // its play number
    bool closing_ = false;               // the device is being closed: play nothing
    uint64_t silentSince_ = 0;           // when both fell silent (SDL ticks); 0 while playing

    // Worker only.
    SDL_AudioDeviceID device_ = 0;
    std::atomic<bool> deviceFailed_{false};  // set by the worker, read by all
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    bool synthTried_ = false;
    _fluid_player_t* current_ = nullptr;  // the last play's player, until the next or a halt
    std::string songFile_;
    std::string song_;        // its bytes
    std::vector<int> fonts_;  // the loaded soundfonts, open for the synthesiser
};
