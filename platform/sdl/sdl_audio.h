// Sound on a real machine: effects from WAVE images in memory on one channel, and one
// song at a time through the mixer's MIDI synthesiser with a General MIDI soundfont.
// Without an audio device, a soundfont or a playable song there is silence, said once.
#pragma once
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();

    void PlayEffect(const uint8_t* wave, size_t bytes, bool async);
    void StopEffect();

    bool OpenSong(const std::string& file);
    void PlaySong(uint32_t play);
    void CloseSong();

    // The SDL event type whose code is the number of a play that reached its end.
    uint32_t SongEndEvent() const { return songEndEvent_; }

private:
    // Loading a song starts a synthesiser and reads the soundfont, which takes most of a
    // second: it happens on this thread so the game never waits for it.
    struct Job {
        enum Kind { Load, Play, Halt, Quit } kind;
        std::string file;
        uint32_t play = 0;
    };
    void Post(Job job);
    void Worker();
    void Complain(const std::string& what);
    static void MusicFinished();

    bool ready_ = false;
    uint32_t songEndEvent_ = 0;
    std::map<const uint8_t*, Mix_Chunk*> chunks_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread worker_;
    // Worker-only: the loaded song is kept while it is closed and reopened.
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::string soundfont_;
    std::atomic<bool> complained_{false};
};
