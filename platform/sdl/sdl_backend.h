// The SDL backend: one OS window showing the client image under a menu bar we draw
// ourselves, at a whole zoom (the largest that fits the desktop unless asked otherwise), or
// fullscreen at the largest whole zoom that fits the screen, centred on black.
#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../../resources/ids.h"
#include "../backend.h"
#include "../menu_bar.h"
#include "frame_scale.h"
#include "fullscreen_requests.h"
#include "help_window.h"
#include "sdl_audio.h"
#include "x11_splash.h"

// A start the program cannot get past (no display, no window to show it in): one line
// "brackle: <why>" on standard error, and the program ends with status 1.
[[noreturn]] void StartFailed(const std::string& why);

class SdlBackend : public Backend {
public:
    // zoom: the window's zoom; 0 for the largest that fits. early: the X connection the
    // splash is to be shown through before SDL's video starts, or null when it has started.
    SdlBackend(bool fullscreen, int zoom, X11Splash* early);
    ~SdlBackend() override;
    // Ends the sound within wait; false when one of its threads is stuck in a call that never
    // returns, and the program must leave without waiting for it.
    bool EndAudio(std::chrono::milliseconds wait);

    uint64_t Now() override { return SDL_GetTicks64() - start_; }
    void Wait(uint64_t deadline) override;
    void Present() override;
    void ShowSplash(const Surface& screen, RECT area) override;
    void HideSplash() override;
    void Minimize() override;
    // With BRACKLE_TRACE=1 the sounds and soundtrack commands are also logged as the
    // headless driver logs them, which is how a session in the real window can be timed.
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override;
    void StopSound() override { Audio().StopEffect(); }
    bool OpenSong(const std::string& file) override { return Audio().OpenSong(file); }
    void PlaySong(uint32_t play) override { Audio().PlaySong(play); }
    void CloseSong() override { Audio().CloseSong(); }
    void TraceMci(const std::string& command, uint32_t result) override;
    void Help(const std::string& file, uint32_t context) override;

private:
    // SDL's video, when the splash went up before it.
    void StartVideo();
    // The sound opens on a thread of its own once the first frame is up (the first sound
    // comes seconds later): a sound server that is slow to answer, or none at all, holds up
    // neither the splash nor the first frame.
    void StartAudio();
    // The sound, waiting for it to be open.
    SdlAudio& Audio();
    // The splash goes once the main window has been drawn over it.
    void TakeSplashAway();
    void EnsureWindow();
    void SetIcon();
    bool Handle(const SDL_Event& e);  // true when input went to the program
    void Draw();
    // Alt+Enter and F11 are the window's own, as its close button is: the game never sees them.
    static bool IsWindowKey(const SDL_Keysym& key);
    void ToggleFullscreen();
    // On X the window manager carries fullscreen out, or not, in its own time: what it shows
    // is read back, the next request sent once it has answered the last, and back in a window
    // the window gets its zoom's size again.
    void Reconcile();
    // Fullscreen as the window manager shows it now.
    void ReadShown();
    // The largest window zoom that fits the usable area of the window's display.
    int FitZoom();
    // A size the window manager gave is taken back to the nearest whole zoom once it settles.
    void Snap();

    uint64_t start_;
    SDL_Window* window_ = nullptr;
    Surface frame_{CLIENT_WIDTH, CLIENT_HEIGHT + MenuBar::kHeight, 0};  // the menu bar over the client, as drawn
    SDL_Window* splash_ = nullptr;
    X11Splash* xSplash_ = nullptr;  // the connection of a splash shown straight on X
    bool videoUp_;
    bool splashDone_ = false;  // the main window is shown: the splash goes at its first frame
    // Fullscreen as shown: on X as the window manager shows it, elsewhere as SDL was told;
    // before the window is made, how it is to come up.
    bool fullscreen_;
    bool x11_ = false;          // the window is on X, whose window manager we ask ourselves
    bool restoreSize_ = false;  // out of fullscreen, the window is to get its zoom's size back
    FullscreenRequests requests_;
    int askedZoom_;              // from the command line; 0: the largest that fits
    int zoom_ = 1;               // the window's zoom, kept while fullscreen
    FrameLayout view_{1, 0, 0};  // where the last frame was drawn in the window: the mouse follows it
    uint64_t snapAt_ = 0;        // when the window's size is snapped (Now() time); 0: nothing due
    bool minimizing_ = false;
    bool altKey_ = false;       // the last key went down with left Alt: its text is not typed
    bool clientHolds_ = false;  // the left button went down in the client area and is still down
    bool trace_ = false;
    MenuBar menu_;
    HelpWindow help_;
    std::optional<SdlAudio> audio_;
    std::thread audioStart_;
    std::atomic<bool> audioUp_{false};  // audio_ is made
};
