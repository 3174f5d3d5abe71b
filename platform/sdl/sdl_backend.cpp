#include "sdl_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../resources/ids.h"
#include "../file.h"
#include "../resource_data.h"
#include "../startup_report.h"
#include "../text1252.h"
#include "../trace.h"
#include "frame_scale.h"
#include "x11_steps.h"

namespace {
constexpr int kClientW = CLIENT_WIDTH, kClientH = CLIENT_HEIGHT;
constexpr int kFrameW = kClientW, kFrameH = kClientH + MenuBar::kHeight;
// A resize is snapped once the window manager has stopped sending sizes for this long,
// so a drag in progress is not fought.
constexpr uint64_t kSnapDelayMs = 200;

WPARAM VirtualKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        default: return 0;
    }
}

UiKey MenuKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return UiKey::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return UiKey::Return;
        case SDLK_UP: return UiKey::Up;
        case SDLK_DOWN: return UiKey::Down;
        case SDLK_LEFT: return UiKey::Left;
        case SDLK_RIGHT: return UiKey::Right;
        default: return UiKey::Other;
    }
}
}  // namespace

void StartFailed(const std::string& why) {
    ReportProblem(why.c_str());
    std::exit(1);
}

SdlBackend::SdlBackend(bool fullscreen, int zoom, X11Splash* early)
    : start_(SDL_GetTicks64()), xSplash_(early), videoUp_(!early), fullscreen_(fullscreen), askedZoom_(zoom) {
    trace_ = TraceRequested();
}

void SdlBackend::StartVideo() {
    if (videoUp_) return;
    videoUp_ = true;
    // The display opened a moment ago for the splash, so this is not expected to fail.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) StartFailed(std::string("no display: ") + SDL_GetError());
    startup::Mark("sdl-video");
}

void SdlBackend::StartAudio() {
    if (audioStart_.joinable() || audio_) return;  // in this order: the thread may be making audio_
    audioStart_ = std::thread([this] {
        audio_.emplace(start_);
        audioUp_ = true;
        SDL_TLSCleanup();  // SDL did not start this thread, so nothing else frees its error text
    });
}

bool SdlBackend::EndAudio(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    // The sound system may still be starting on its thread, and may never finish.
    while (audioStart_.joinable() && !audioUp_) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (audioStart_.joinable()) audioStart_.join();
    if (!audio_) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (!audio_->End(std::max(left, std::chrono::milliseconds(0)))) return false;
    audio_.reset();
    return true;
}

SdlAudio& SdlBackend::Audio() {
    if (audioStart_.joinable()) audioStart_.join();
    if (!audio_) {
        audio_.emplace(start_);
        audioUp_ = true;
    }
    return *audio_;
}

void SdlBackend::PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) {
    if (trace_)
        std::fprintf(stderr, "t=%llu sound %s %s\n", (unsigned long long)Now(), name.c_str(), async ? "async" : "sync");
    Audio().PlayEffect(wave, bytes, async);
}

void SdlBackend::TraceMci(const std::string& command, uint32_t result) {
    if (trace_)
        std::fprintf(stderr, "t=%llu mci \"%s\"%s\n", (unsigned long long)Now(), command.c_str(),
                     result ? " failed" : "");
}

// The help window takes the focus, so the main window goes inactive and a putt waits.
void SdlBackend::Help(const std::string& file, uint32_t context) {
    StartVideo();
    if (trace_) std::fprintf(stderr, "t=%llu help %s %u\n", (unsigned long long)Now(), file.c_str(), context);
    help_.Open(file, int(context));
}

SdlBackend::~SdlBackend() {
    if (audioStart_.joinable()) audioStart_.join();
    if (xSplash_) CloseX11Splash(xSplash_);
    // Text input talks to the window through the X input method: end it while the
    // window still exists, or the display connection reports a dead window at exit.
    SDL_StopTextInput();
    if (window_) SDL_DestroyWindow(window_);
    if (splash_) SDL_DestroyWindow(splash_);
}

// The desktop's usable area less a title bar and borders, frame included.
int SdlBackend::FitZoom() {
    SDL_Rect usable{0, 0, 1024, 768};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
    return std::max(1, std::min((usable.w - 16) / kFrameW, (usable.h - 48) / kFrameH));
}

void SdlBackend::EnsureWindow() {
    if (window_) return;
    StartVideo();
    const int fit = FitZoom();
    zoom_ = askedZoom_ ? std::min(askedZoom_, fit) : fit;
    if (askedZoom_ > fit) {
        std::string said =
            "zoom " + std::to_string(askedZoom_) + " does not fit the screen; using " + std::to_string(fit);
        ReportProblem(said.c_str());
    }
    // While a mouse button is down SDL keeps reporting the pointer outside the window, so
    // a held button sees the pointer leave and the release wherever it happens.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    // On X, SDL is never told of fullscreen: it would take the screen's size for the window's
    // before the window manager has done anything, and keep it when nothing is done.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver && std::string(driver) == "x11";
    window_ = SDL_CreateWindow(
        "Brackle 1.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFrameW * zoom_, kFrameH * zoom_,
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen_ && !x11 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) StartFailed(std::string("cannot make the window: ") + SDL_GetError());
    startup::Mark("window");
    SDL_SetWindowMinimumSize(window_, kFrameW, kFrameH);
    AskForWholeSteps(window_, kFrameW, kFrameH);
    SetIcon();
    SDL_StartTextInput();
    if (X11ShownFullscreen(window_) >= 0) {
        x11_ = true;
        // The window manager's answers come as changes of the window's properties.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        const bool wanted = fullscreen_;
        fullscreen_ = false;
        if (wanted) requests_.Toggle(false);
        Reconcile();
    }
    // Every frame is written into the window's own image: without one nothing could be shown.
    if (!SDL_GetWindowSurface(window_)) StartFailed(std::string("cannot draw into the window: ") + SDL_GetError());
    startup::Mark("icon-text-input");
}

bool SdlBackend::IsWindowKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

// Desktop fullscreen: no change of video mode, the window just covers the screen. Back in
// the window, the zoom it had before.
void SdlBackend::ToggleFullscreen() {
    if (!window_) {  // pressed over the splash: the window comes up that way
        fullscreen_ = !fullscreen_;
        return;
    }
    snapAt_ = 0;
    if (x11_) {
        ReadShown();
        requests_.Toggle(fullscreen_);
        Reconcile();
        return;
    }
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) SDL_SetWindowSize(window_, kFrameW * zoom_, kFrameH * zoom_);
    Draw();
}

void SdlBackend::ReadShown() {
    const bool shown = X11ShownFullscreen(window_) == 1;
    if (shown != fullscreen_) restoreSize_ = !shown;
    fullscreen_ = shown;
}

void SdlBackend::Reconcile() {
    ReadShown();
    if (std::optional<bool> ask = requests_.Next(fullscreen_, Now())) {
        if (trace_) std::fprintf(stderr, "t=%llu fullscreen %s\n", (unsigned long long)Now(), *ask ? "on" : "off");
        if (!X11AskFullscreen(window_, *ask)) requests_.Unsent();
    }
    // Not while a request is under way: the window manager would take the size after it.
    if (restoreSize_ && !fullscreen_ && !requests_.Waiting()) {
        restoreSize_ = false;
        snapAt_ = 0;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != kFrameW * zoom_ || h != kFrameH * zoom_) SDL_SetWindowSize(window_, kFrameW * zoom_, kFrameH * zoom_);
    }
}

void SdlBackend::Snap() {
    snapAt_ = 0;
    if (x11_) Reconcile();
    if (fullscreen_ || requests_.Waiting() ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The side pulled furthest from the present zoom decides.
    int byWidth = std::max(1, (w + kFrameW / 2) / kFrameW), byHeight = std::max(1, (h + kFrameH / 2) / kFrameH);
    int zoom = std::abs(byWidth - zoom_) >= std::abs(byHeight - zoom_) ? byWidth : byHeight;
    zoom_ = std::min(zoom, FitZoom());
    if (w != kFrameW * zoom_ || h != kFrameH * zoom_) SDL_SetWindowSize(window_, kFrameW * zoom_, kFrameH * zoom_);
}

// The window icon: the 48x48 (or first) image of the program's .ico resource, a 32-bit
// bottom-up picture with alpha.
void SdlBackend::SetIcon() {
    const ResourceRec* r = FindResourceRec("BrackleIcon", ResIcon);
    if (!r || r->size < 6) return;
    const uint8_t* d = r->data;
    auto u16 = [&](size_t o) { return uint32_t(d[o] | (d[o + 1] << 8)); };
    auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
    int count = int(u16(4)), best = -1, bestW = 0;
    for (int i = 0; i < count && 6 + 16 * size_t(i) + 16 <= r->size; ++i) {
        int w = d[6 + 16 * i] ? d[6 + 16 * i] : 256;
        if (w <= 48 && w > bestW) best = i, bestW = w;
    }
    if (best < 0) return;
    size_t off = u32(6 + 16 * size_t(best) + 12);
    if (off + 40 > r->size || u16(off + 14) != 32) return;
    int w = int(u32(off + 4)), h = int(u32(off + 8)) / 2;
    if (off + 40 + size_t(w) * h * 4 > r->size) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;  // the window manager's own icon then
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const uint8_t*>(d + off + 40 + size_t(h - 1 - y) * w * 4), size_t(w) * 4,
                    static_cast<uint8_t*>(icon->pixels) + size_t(y) * icon->pitch);
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// The frame at a whole zoom into the window's own pixels, black around it. A 480x448 frame
// scaled by whole pixels needs no renderer: written straight into the window's shared image
// it costs one pass over the pixels, and the window starts sooner.
void SdlBackend::Draw() {
    EnsureWindow();
    wm::Composite(frame_, MenuBar::kHeight);
    menu_.Draw(frame_);
    startup::Mark("frame");
    if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
        // Laid out by the image the window really has now, whatever was asked of it.
        view_ = LayOutFrame(target->w, target->h, kFrameW, kFrameH);
        const SDL_PixelFormat* f = target->format;
        if (f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF) {
            if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
            ScaleFrame(frame_, static_cast<uint8_t*>(target->pixels), target->pitch, target->w, target->h, view_.zoom,
                       view_.x, view_.y);
            if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        } else {
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(frame_.px.data(), frame_.w, frame_.h, 32,
                                                                  frame_.w * 4, SDL_PIXELFORMAT_RGB888);
            SDL_FillRect(target, nullptr, SDL_MapRGB(f, 0, 0, 0));
            SDL_Rect view{view_.x, view_.y, kFrameW * view_.zoom, kFrameH * view_.zoom};
            if (src) SDL_BlitScaled(src, nullptr, target, &view);
            SDL_FreeSurface(src);
        }
        SDL_UpdateWindowSurface(window_);
        startup::FirstFrameShown();
    }
    if (splashDone_) TakeSplashAway();
    StartAudio();
}

void SdlBackend::Present() { Draw(); }

void SdlBackend::ShowSplash(const Surface& screen, RECT area) {
    int w = area.right - area.left, h = area.bottom - area.top;
    startup::Mark("splash-drawn");
    if (xSplash_) {
        if (ShowX11Splash(xSplash_, &screen.px[size_t(area.top) * screen.w + area.left], w, h, screen.w)) {
            startup::SplashShown();
            StartVideo();  // behind the splash
            return;
        }
        CloseX11Splash(xSplash_);
        xSplash_ = nullptr;
    }
    StartVideo();
    if (!splash_)
        splash_ = SDL_CreateWindow("Brackle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    startup::Mark("splash-window");
    if (!splash_) return;
    SDL_Surface* target = SDL_GetWindowSurface(splash_);
    if (!target) return;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!src) return;  // no splash, as when its window could not be made
    for (int y = 0; y < h; ++y)
        std::copy_n(&screen.px[size_t(area.top + y) * screen.w + area.left], w,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + size_t(y) * src->pitch));
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(splash_);
    startup::SplashShown();
}

void SdlBackend::HideSplash() {
    startup::Mark("main-window-made");
    splashDone_ = true;
}

void SdlBackend::TakeSplashAway() {
    if (splash_) SDL_DestroyWindow(splash_);
    splash_ = nullptr;
    if (xSplash_) CloseX11Splash(xSplash_);
    xSplash_ = nullptr;
}

void SdlBackend::Minimize() {
    if (!window_) return;
    minimizing_ = true;
    SDL_MinimizeWindow(window_);
}

bool SdlBackend::Handle(const SDL_Event& e) {
    Uint32 windowId = 0;
    switch (e.type) {
        case SDL_WINDOWEVENT: windowId = e.window.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: windowId = e.button.windowID; break;
        case SDL_MOUSEMOTION: windowId = e.motion.windowID; break;
        case SDL_MOUSEWHEEL: windowId = e.wheel.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: windowId = e.key.windowID; break;
        case SDL_TEXTINPUT: windowId = e.text.windowID; break;
        default: break;
    }
    if (windowId && help_.Owns(windowId)) {
        help_.Handle(e);
        return false;
    }
    if (audioUp_ && e.type == audio_->SongEndEvent()) {
        wm::InputSongEnded(uint32_t(e.user.code));
        return true;
    }
    switch (e.type) {
        case SDL_QUIT: wm::InputClose(); return true;
        case SDL_SYSWMEVENT:
            if (x11_ && X11StateChanged(e.syswm.msg, window_)) Reconcile();
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != SDL_GetWindowID(window_)) return false;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: wm::InputClose(); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: wm::InputFocus(false, false); return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    wm::InputFocus(true, (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (minimizing_) {
                        minimizing_ = false;
                        return false;
                    }
                    // The game may refuse: stay up and ask it.
                    SDL_RestoreWindow(window_);
                    wm::InputSysCommand(SC_MINIMIZE);
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (!fullscreen_ && !requests_.Waiting()) snapAt_ = Now() + kSnapDelayMs;
                    Draw();
                    return false;
                case SDL_WINDOWEVENT_EXPOSED: Draw(); return false;
                default: return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return false;
            int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            WindowToFrame(view_, x, y);
            bool press = e.type == SDL_MOUSEBUTTONDOWN, release = e.type == SDL_MOUSEBUTTONUP;
            const bool onFrame = x >= 0 && y >= 0 && x < kFrameW && y < kFrameH;
            // A press the client took holds the mouse until its release, also before the game
            // has seen the press and set its capture: the menu bar gets none of it.
            if (!clientHolds_ && !wm::MouseCaptured() && menu_.Mouse(press, release, x, y)) {
                if (menu_.TakeChanged()) Draw();
                return true;
            }
            if (press && !onFrame) return false;  // the border around the frame belongs to no window
            if (press) clientHolds_ = true;
            if (release) clientHolds_ = false;
            wm::InputMouse(press     ? wm::Mouse::Press
                           : release ? wm::Mouse::Release
                                     : wm::Mouse::Move,
                           x, y - MenuBar::kHeight);
            return true;
        }
        case SDL_KEYDOWN: {
            if (IsWindowKey(e.key.keysym)) {
                if (!e.key.repeat) ToggleFullscreen();
                return false;
            }
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Left Alt with a letter is a menu key, never text, also when the menu stays
            // shut under a dialog (right Alt may be AltGr, which types).
            altKey_ = (e.key.keysym.mod & KMOD_LALT) != 0;
            // The key's character is its keycode's low byte: SDL gives letters as themselves.
            if (menu_.Key(MenuKey(e.key.keysym.sym), char(e.key.keysym.sym), alt)) {
                if (menu_.TakeChanged()) Draw();
                return true;
            }
            if (WPARAM vk = VirtualKey(e.key.keysym.sym)) {
                wm::InputKey(vk);
                return true;
            }
            return false;
        }
        case SDL_TEXTINPUT:
            if (menu_.Open() || altKey_) return false;
            wm::InputText(Utf8To1252(e.text.text));
            return true;
        default: return false;
    }
}

void SdlBackend::Wait(uint64_t deadline) {
    StartVideo();
    if (splashDone_) TakeSplashAway();
    for (;;) {
        uint64_t now = Now();
        if (snapAt_ && now >= snapAt_) Snap();
        const uint64_t refusedAt = requests_.WakeAt();
        if (refusedAt && now >= refusedAt) Reconcile();
        if (deadline != UINT64_MAX && now >= deadline) return;
        uint64_t wake = snapAt_ ? std::min(deadline, snapAt_) : deadline;
        if (requests_.WakeAt()) wake = std::min(wake, requests_.WakeAt());
        int timeout = wake == UINT64_MAX ? -1 : int(std::min<uint64_t>(wake - now, 1u << 30));
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeout)) continue;
        bool input = Handle(e);
        while (SDL_PollEvent(&e)) input = Handle(e) || input;
        if (input) return;
    }
}
