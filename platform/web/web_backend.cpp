#include "web_backend.h"

#include <algorithm>
#include <cstdio>

#include "../../resources/ids.h"
#include "../text1252.h"
#include "page.h"
#include "web_audio.h"

namespace {
constexpr int kMenuHeight = 20;
constexpr int kFrameW = CLIENT_WIDTH, kFrameH = CLIENT_HEIGHT + kMenuHeight;

WPARAM VirtualKey(int key) {
    switch (key) {
        case kKeyReturn: return VK_RETURN;
        case kKeyEscape: return VK_ESCAPE;
        case kKeyTab: return VK_TAB;
        case kKeyBack: return VK_BACK;
        case kKeyDelete: return VK_DELETE;
        case kKeyLeft: return VK_LEFT;
        case kKeyRight: return VK_RIGHT;
        case kKeyUp: return VK_UP;
        case kKeyDown: return VK_DOWN;
        case kKeyHome: return VK_HOME;
        case kKeyEnd: return VK_END;
        default: return 0;
    }
}
}  // namespace

uint64_t WebBackend::Now() { return uint64_t(web_now()); }

void WebBackend::Log(const std::string& line) {
    if (trace_) web_log(("t=" + std::to_string(Now()) + " " + line).c_str(), 0);
}

bool WebBackend::TakeInput() {
    bool any = false;
    int at[2];
    while (int kind = web_next_input(at)) {
        switch (kind) {
            case kWebPress:
            case kWebMove:
            case kWebRelease: {
                const int x = at[0], y = at[1];
                const bool press = kind == kWebPress, release = kind == kWebRelease;
                const bool onClient = x >= 0 && x < kFrameW && y >= kMenuHeight && y < kFrameH;
                // A press on the menu bar belongs to no window of the game's.
                if (!clientHolds_ && !wm::MouseCaptured() && !onClient) continue;
                if (press) clientHolds_ = true;
                if (release) clientHolds_ = false;
                wm::InputMouse(press     ? wm::Mouse::Press
                               : release ? wm::Mouse::Release
                                         : wm::Mouse::Move,
                               x, y - kMenuHeight);
                any = true;
                break;
            }
            case kWebKey:
                if (WPARAM vk = VirtualKey(at[0])) {
                    wm::InputKey(vk);
                    any = true;
                }
                break;
            case kWebText: {
                std::string text(size_t(at[0]) + 1, '\0');
                web_take_text(text.data(), int(text.size()));
                text.resize(size_t(at[0]));
                wm::InputText(Utf8To1252(text));
                any = true;
                break;
            }
            case kWebSongEnd:
                if (play_ == uint32_t(at[0])) {
                    Log("songend");
                    play_ = 0;
                    wm::InputSongEnded(uint32_t(at[0]));
                    any = true;
                }
                break;
            case kWebFocus:
            case kWebBlur:
                wm::InputFocus(kind == kWebFocus, false);
                any = true;
                break;
            default: break;
        }
    }
    return any;
}

void WebBackend::Wait(uint64_t deadline) {
    for (;;) {
        if (TakeInput()) return;
        const uint64_t now = Now();
        if (deadline != UINT64_MAX && now >= deadline) return;
        web_wait(deadline == UINT64_MAX ? -1 : int(std::min<uint64_t>(deadline - now, 1u << 30)));
    }
}

// Only the rectangle that changed since the last frame goes to the canvas: an idle title
// then costs the page next to nothing.
void WebBackend::Show(const Surface& frame) {
    int top = 0, bottom = frame.h, left = 0, right = frame.w;
    if (shown_.w == frame.w && shown_.h == frame.h) {
        auto row = [&](int y) { return &frame.px[size_t(y) * frame.w]; };
        auto same = [&](int y) { return std::equal(row(y), row(y) + frame.w, &shown_.px[size_t(y) * frame.w]); };
        while (top < bottom && same(top)) ++top;
        if (top == bottom) return;
        while (same(bottom - 1)) --bottom;
        left = frame.w, right = 0;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* now = row(y);
            const uint32_t* was = &shown_.px[size_t(y) * frame.w];
            int l = 0, r = frame.w;
            while (l < r && now[l] == was[l]) ++l;
            while (r > l && now[r - 1] == was[r - 1]) --r;
            if (l < r) left = std::min(left, l), right = std::max(right, r);
        }
    }
    shown_ = frame;
    const int w = right - left, h = bottom - top;
    rgba_.resize(size_t(w) * h * 4);
    uint8_t* out = rgba_.data();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, out += 4) {
            const uint32_t p = frame.px[size_t(y) * frame.w + x];
            out[0] = uint8_t(p >> 16);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p);
            out[3] = 255;
        }
    web_present(rgba_.data(), frame.w, frame.h, left, top, w, h);
}

void WebBackend::Present() {
    if (frame_.w != kFrameW) frame_ = Surface(kFrameW, kFrameH, 0xC0C0C0);
    wm::Composite(frame_, kMenuHeight);
    Show(frame_);
    static bool marked = false;
    if (!marked) web_mark("brackle-first-frame");
    marked = true;
}

// The splash in the middle of the frame, over black, until the first frame replaces it.
void WebBackend::ShowSplash(const Surface& screen, RECT area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    Surface splash(kFrameW, kFrameH, 0);
    const int left = (kFrameW - w) / 2, top = (kFrameH - h) / 2;
    for (int y = 0; y < h && top + y < kFrameH; ++y)
        for (int x = 0; x < w && left + x < kFrameW; ++x)
            if (top + y >= 0 && left + x >= 0)
                splash.px[size_t(top + y) * kFrameW + left + x] =
                    screen.px[size_t(area.top + y) * screen.w + area.left + x];
    Show(splash);
    web_mark("brackle-splash");
}

void WebBackend::PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) {
    Log("sound " + name + (async ? " async" : " sync"));
    if (async) brackle_audio_play_effect(wave, bytes);
    else BrackleAudioPlayEffectToItsEnd(wave, bytes);
}

void WebBackend::StopSound() { brackle_audio_stop_effect(); }

// The page has each song the game ships rendered beside it, named after its MIDI file. Only a
// plain name goes into the address: a song named in the settings never reaches another path.
bool WebBackend::OpenSong(const std::string& file) {
    songUrl_.clear();
    if (!LooksLikeSong(file)) return false;
    std::string base = file.substr(file.find_last_of('/') + 1);
    base = base.substr(0, base.find_last_of('.'));
    for (char& c : base) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return true;
    }
    if (!base.empty()) songUrl_ = base + ".mp3";
    if (!songUrl_.empty()) brackle_audio_load_song(songUrl_.c_str());
    return true;
}

// A song without a rendered file is silence that never ends, as a song the synthesiser cannot
// play is on the desktop.
void WebBackend::PlaySong(uint32_t play) {
    play_ = play;
    if (!songUrl_.empty()) brackle_audio_play_song(songUrl_.c_str(), play);
}

void WebBackend::CloseSong() {
    play_ = 0;
    brackle_audio_stop_song();
}

void WebBackend::TraceMci(const std::string& command, uint32_t result) {
    Log("mci \"" + command + "\"" + (result ? " failed" : ""));
}

void WebBackend::Help(const std::string& file, uint32_t context) {
    Log("help " + file + " " + std::to_string(context));
}
