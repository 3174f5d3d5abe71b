#include "sdl_audio.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../song_file.h"
#include "../file.h"
#include "../synth/song_synth.h"
#include "../trace.h"

namespace {
// Effects come in bursts during a putt: the device stays open this long after the last
// sound ends, so a burst opens it once.
constexpr uint64_t kLingerMs = 2000;
constexpr size_t kSongLimit = 16 << 20;

uint32_t g_songEndEvent = 0;

bool Readable(const std::string& path) {
    int fd = path.empty() ? -1 : OpenRegularFile(path.c_str());
    if (fd >= 0) close(fd);
    return fd >= 0;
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

// BRACKLE_SOUNDFONT names the one soundfont; else SDL_SOUNDFONTS lists some, separated by
// colons, the first that has an instrument playing it; else the one the setup script
// installs, then whatever General MIDI font the system offers. Empty variables count as unset.
std::vector<std::string> Soundfonts() {
    const char* chosen = std::getenv("BRACKLE_SOUNDFONT");
    if (chosen && *chosen) return {chosen};
    std::vector<std::string> fonts;
    if (const char* list = std::getenv("SDL_SOUNDFONTS")) {
        std::string rest = list;
        for (size_t at = 0; at <= rest.size();) {
            size_t colon = std::min(rest.find(':', at), rest.size());
            if (colon > at) fonts.push_back(rest.substr(at, colon - at));
            at = colon + 1;
        }
    }
    if (!fonts.empty()) return fonts;
    for (const char* path : {kSongSoundfont, "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (Readable(path)) return {path};
    return {};
}
}  // namespace

SdlAudio::SdlAudio(uint64_t startTicks) : start_(startTicks) {
    g_songEndEvent = songEndEvent_ = SDL_RegisterEvents(1);
    trace_ = TraceRequested();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Complain(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
        return;
    }
    ready_ = true;
    worker_ = std::thread(&SdlAudio::Worker, this);
}

SdlAudio::~SdlAudio() { End(std::chrono::hours(24 * 365)); }

bool SdlAudio::End(std::chrono::milliseconds wait) {
    if (!ready_) return true;
    Post({Job::Quit, "", 0});
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!done_.wait_for(lock, wait, [&] { return finished_; })) return false;
    }
    worker_.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ready_ = false;
    return true;
}

void SdlAudio::Complain(const std::string& what) {
    if (!complained_.exchange(true)) ReportProblem(what.c_str());
}

// With BRACKLE_TRACE=1 the device's opening and closing join the backend's log, on about
// the same clock: it starts as the backend is made.
void SdlAudio::Trace(const char* what) {
    if (trace_) std::fprintf(stderr, "t=%llu audio %s\n", (unsigned long long)(SDL_GetTicks64() - start_), what);
}

void SdlAudio::PlayEffect(const uint8_t* wave, size_t bytes, bool async) {
    if (!ready_ || deviceFailed_) return;
    std::vector<int16_t>& pcm = effects_[wave];
    if (pcm.empty()) {
        SDL_AudioSpec source;
        Uint8* data = nullptr;
        Uint32 length = 0;
        SDL_AudioStream* stream = nullptr;
        if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave, int(bytes)), 1, &source, &data, &length) &&
            (stream = SDL_NewAudioStream(source.format, source.channels, source.freq, AUDIO_S16SYS, 2, kSongRate)) &&
            SDL_AudioStreamPut(stream, data, int(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
            pcm.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
            pcm.resize(size_t(std::max(0, SDL_AudioStreamGet(stream, pcm.data(), int(pcm.size() * sizeof(int16_t))))) /
                       sizeof(int16_t));
        }
        if (stream) SDL_FreeAudioStream(stream);
        SDL_FreeWAV(data);
        if (pcm.empty()) {
            Complain(std::string("cannot play a sound effect: ") + SDL_GetError());
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mix_);
        effect_ = &pcm;
        effectAt_ = 0;
        silentSince_ = 0;
    }
    Post({Job::Wake, "", 0});
    if (async) return;
    // A synchronous sound holds the caller until it is over, but never for long past its
    // length should the device be slow to open or stall.
    Uint64 deadline = SDL_GetTicks64() + pcm.size() / 2 * 1000 / kSongRate + 1500;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mix_);
            if (effect_ != &pcm) return;
        }
        if (SDL_GetTicks64() >= deadline) return;
        SDL_Delay(5);
    }
}

void SdlAudio::StopEffect() {
    if (!ready_) return;
    std::lock_guard<std::mutex> lock(mix_);
    effect_ = nullptr;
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
        // An effect waits for the device, not for a song that is loading.
        if (job.kind == Job::Wake) jobs_.push_front(std::move(job));
        else jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SdlAudio::Worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // While the device is open, look in now and then whether it has fallen silent.
            if (device_) wake_.wait_for(lock, std::chrono::milliseconds(250), [&] { return !jobs_.empty(); });
            else wake_.wait(lock, [&] { return !jobs_.empty(); });
            if (jobs_.empty()) {
                lock.unlock();
                CloseDeviceIfIdle();
                continue;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        switch (job.kind) {
            case Job::Load: LoadSong(job.file); break;
            case Job::Play: StartPlay(job.play); break;
            case Job::Halt: Halt(); break;
            case Job::Wake: {
                bool wanted;
                {
                    std::lock_guard<std::mutex> lock(mix_);
                    wanted = effect_ != nullptr;
                }
                if (wanted) OpenDevice();
                if (deviceFailed_) {
                    std::lock_guard<std::mutex> lock(mix_);
                    effect_ = nullptr;
                }
                break;
            }
            case Job::Quit:
                Halt();
                if (device_) SDL_CloseAudioDevice(device_);
                device_ = 0;
                if (synth_) delete_fluid_synth(synth_);
                if (settings_) delete_fluid_settings(settings_);
                synth_ = nullptr;
                settings_ = nullptr;
                for (int fd : fonts_) close(fd);
                fonts_.clear();
                // SDL keeps this thread's error text until told: SDL did not start the thread,
                // so nothing else frees it.
                SDL_TLSCleanup();
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    finished_ = true;
                }
                done_.notify_all();
                return;
        }
    }
}

void SdlAudio::OpenDevice() {
    if (device_ || deviceFailed_) return;
    SDL_AudioSpec want{}, have{};
    want.freq = kSongRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kSongBlockFrames;
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        // Once is enough: the sound system does not come back while the game runs.
        deviceFailed_ = true;
        Complain(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
        std::lock_guard<std::mutex> lock(mix_);
        effect_ = nullptr;
        player_ = nullptr;
        playing_ = 0;
        return;
    }
    Trace("on");
    SDL_PauseAudioDevice(device_, 0);
}

// A paused device still wakes and writes silence: only a closed one costs nothing.
void SdlAudio::CloseDeviceIfIdle() {
    if (!device_) return;
    {
        std::lock_guard<std::mutex> lock(mix_);
        if (!silentSince_ || SDL_GetTicks64() - silentSince_ < kLingerMs) return;
        closing_ = true;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    Trace("off");
    bool wanted;
    {
        std::lock_guard<std::mutex> lock(mix_);
        closing_ = false;
        wanted = effect_ || player_;
        silentSince_ = 0;
    }
    // A sound that came while it closed has not been heard yet.
    if (wanted) OpenDevice();
}

void SdlAudio::Fill(void* self, Uint8* stream, int len) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<int16_t*>(stream), len / int(2 * sizeof(int16_t)));
}

void SdlAudio::Mix(int16_t* out, int frames) {
    std::memset(out, 0, size_t(frames) * 2 * sizeof(int16_t));
    std::lock_guard<std::mutex> lock(mix_);
    if (closing_) return;
    if (player_) {
        if (WriteSongBlock(synth_, player_, out, frames)) {
            SDL_Event e{};
            e.type = g_songEndEvent;
            e.user.code = Sint32(playing_);
            SDL_PushEvent(&e);
            player_ = nullptr;
            playing_ = 0;
        }
    }
    if (effect_) {
        size_t n = std::min(effect_->size() - effectAt_, size_t(frames) * 2);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out), reinterpret_cast<const Uint8*>(effect_->data() + effectAt_),
                           AUDIO_S16SYS, Uint32(n * sizeof(int16_t)), SDL_MIX_MAXVOLUME);
        effectAt_ += n;
        if (effectAt_ >= effect_->size()) effect_ = nullptr;
    }
    if (player_ || effect_) silentSince_ = 0;
    else if (!silentSince_) silentSince_ = SDL_GetTicks64();
}

bool SdlAudio::StartSynth() {
    if (synth_ || synthTried_) return synth_ != nullptr;
    synthTried_ = true;
    // Its messages would go to standard error; ours say what matters in one line.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
    settings_ = NewSongSettings();
    if (!settings_) return false;
    synth_ = NewSongSynth(settings_);
    if (!synth_) {
        Complain("cannot start the synthesiser; the soundtrack is silent");
        return false;
    }
    // The synthesiser looks in the soundfont loaded last first: load the first named last.
    std::vector<std::string> fonts = Soundfonts();
    std::string refused;
    for (auto font = fonts.rbegin(); font != fonts.rend(); ++font) {
        // Only a regular file, opened here without waiting: a pipe would hold this thread, and
        // the game's end with it, until a writer came. The synthesiser reads the file we
        // opened, through its descriptor, also when it fetches samples later.
        bool notRegular = false;
        int fd = OpenRegularFile(font->c_str(), &notRegular);
        if (fd < 0) {
            if (notRegular) refused = *font;
            continue;
        }
        std::string opened = "/proc/self/fd/" + std::to_string(fd);
        if (access(opened.c_str(), R_OK) != 0) opened = *font;  // no /proc: by its name, checked just now
        if (fluid_synth_sfload(synth_, opened.c_str(), 0) != FLUID_FAILED) fonts_.push_back(fd);
        else close(fd);
    }
    if (fonts_.empty()) {
        Complain(refused.empty()
                     ? "no General MIDI soundfont (the package fluid-soundfont-gm has one); the soundtrack is silent"
                     : "the soundfont " + refused + " is not a regular file; the soundtrack is silent");
        delete_fluid_synth(synth_);
        synth_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudio::LoadSong(const std::string& file) {
    // The game song is closed and reopened each time round: keep it loaded.
    if (file == songFile_ && !song_.empty()) return;
    Halt();
    songFile_ = file;
    song_.clear();
    if (!StartSynth()) return;
    if (!ReadRegularFile(file, kSongLimit, song_)) {
        song_.clear();
        Complain("cannot play the soundtrack " + file + ": it cannot be read");
        return;
    }
    HoldSongInstruments(synth_, song_);
}

void SdlAudio::Halt() {
    {
        std::lock_guard<std::mutex> lock(mix_);
        player_ = nullptr;
        playing_ = 0;
    }
    // The device's thread no longer touches the player.
    if (current_) delete_fluid_player(current_);
    current_ = nullptr;
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

void SdlAudio::StartPlay(uint32_t play) {
    Halt();
    if (!synth_ || song_.empty()) return;  // silence, and so no end to report
    current_ = StartSongPlay(synth_, song_);
    if (!current_) {
        Complain("cannot play the soundtrack " + songFile_);
        Halt();
        return;
    }
    OpenDevice();
    std::lock_guard<std::mutex> lock(mix_);
    if (deviceFailed_) return;
    player_ = current_;
    playing_ = play;
    silentSince_ = 0;
}
