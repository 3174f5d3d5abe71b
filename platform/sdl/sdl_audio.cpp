#include "sdl_audio.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "../backend.h"
#include "../file.h"

namespace {
std::atomic<uint32_t> g_playing{0};  // the play the mixer is on; 0 when halted
uint32_t g_songEndEvent = 0;

bool Readable(const std::string& path) {
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

void Silent(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints a screenful while SDL looks for one; the
// player gets our one line instead. The library is the one SDL loads, so its handler holds.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
}

// The soundfont the setup script installs first, then whatever General MIDI font the
// system offers. BRACKLE_SOUNDFONT names another one (or, if missing, none).
std::string FindSoundfont() {
    if (const char* chosen = std::getenv("BRACKLE_SOUNDFONT")) return chosen;
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (Readable(path)) return path;
    return "";
}
}  // namespace

SdlAudio::SdlAudio() {
    g_songEndEvent = songEndEvent_ = SDL_RegisterEvents(1);
    QuietAlsa();
    auto noDevice = [&] { Complain(std::string("no audio device (") + SDL_GetError() + "); playing without sound"); };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noDevice();
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        noDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    ready_ = true;
    Mix_AllocateChannels(1);
    // The songs sit a little under the effects, which carry the game's events.
    Mix_VolumeMusic(MIX_MAX_VOLUME * 3 / 4);
    Mix_HookMusicFinished(&SdlAudio::MusicFinished);
    soundfont_ = FindSoundfont();
    if (!soundfont_.empty()) Mix_SetSoundFonts(soundfont_.c_str());
    worker_ = std::thread(&SdlAudio::Worker, this);
}

SdlAudio::~SdlAudio() {
    if (!ready_) return;
    Post({Job::Quit, "", 0});
    worker_.join();
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [wave, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Complain(const std::string& what) {
    if (!complained_.exchange(true)) ReportProblem(what.c_str());
}

void SdlAudio::PlayEffect(const uint8_t* wave, size_t bytes, bool async) {
    if (!ready_) return;
    Mix_Chunk*& chunk = chunks_[wave];
    if (!chunk) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave, int(bytes)), 1);
    if (!chunk) {
        Complain(std::string("cannot play a sound effect: ") + Mix_GetError());
        return;
    }
    if (Mix_PlayChannel(0, chunk, 0) < 0 || async) return;
    // A synchronous sound holds the caller until it is over, but never for long past its
    // length should the device stall.
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    Uint64 bytesPerSecond = Uint64(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Uint64 deadline = SDL_GetTicks64() + chunk->alen * 1000 / (bytesPerSecond ? bytesPerSecond : 1) + 500;
    while (Mix_Playing(0) && SDL_GetTicks64() < deadline) SDL_Delay(5);
}

void SdlAudio::StopEffect() {
    if (ready_) Mix_HaltChannel(0);
}

bool SdlAudio::OpenSong(const std::string& file) {
    std::string problem = SongProblem(file);
    if (!problem.empty()) {
        Complain("the soundtrack " + file + " " + problem + "; playing on without it");
        return false;
    }
    if (ready_) Post({Job::Load, file, 0});
    return true;
}

void SdlAudio::PlaySong(uint32_t play) {
    if (ready_) Post({Job::Play, "", play});
}

void SdlAudio::CloseSong() {
    if (ready_) Post({Job::Halt, "", 0});
}

void SdlAudio::Post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SdlAudio::Worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return !jobs_.empty(); });
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        switch (job.kind) {
            case Job::Load:
                // The game song is closed and reopened each time round: keep it loaded.
                if (music_ && musicFile_ == job.file) break;
                g_playing = 0;
                Mix_HaltMusic();
                if (music_) Mix_FreeMusic(music_);
                music_ = Mix_LoadMUS(job.file.c_str());
                musicFile_ = music_ ? job.file : "";
                if (!music_ && !Readable(soundfont_))
                    Complain("no General MIDI soundfont (the package fluid-soundfont-gm has one); the soundtrack is silent");
                else if (!music_)
                    Complain("cannot play the soundtrack " + job.file + ": " + Mix_GetError());
                break;
            case Job::Play:
                g_playing = 0;
                Mix_HaltMusic();
                if (!music_) break;  // silence, and so no end to report
                g_playing = job.play;
                if (Mix_PlayMusic(music_, 0) != 0) g_playing = 0;
                break;
            case Job::Halt:
                g_playing = 0;
                Mix_HaltMusic();
                break;
            case Job::Quit:
                g_playing = 0;
                Mix_HaltMusic();
                if (music_) Mix_FreeMusic(music_);
                music_ = nullptr;
                // SDL keeps this thread's error text until told: SDL did not start the thread,
                // so nothing else frees it.
                SDL_TLSCleanup();
                return;
        }
    }
}

// Runs on the mixer's thread when a song stops, whether at its end or halted; a halt has
// cleared g_playing first.
void SdlAudio::MusicFinished() {
    uint32_t play = g_playing.exchange(0);
    if (!play) return;
    SDL_Event e{};
    e.type = g_songEndEvent;
    e.user.code = Sint32(play);
    SDL_PushEvent(&e);
}
