#include "web_backend.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "../../resources/ids.h"
#include "../song_file.h"
#include "../text1252.h"
#include "page.h"
#include "web_audio.h"

namespace {
constexpr int kFrameW = CLIENT_WIDTH, kFrameH = CLIENT_HEIGHT + MenuBar::kHeight;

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

UiKey UiKeyOf(int key) {
    switch (key) {
        case kKeyReturn: return UiKey::Return;
        case kKeyEscape: return UiKey::Escape;
        case kKeyBack: return UiKey::Backspace;
        case kKeyLeft: return UiKey::Left;
        case kKeyRight: return UiKey::Right;
        case kKeyUp: return UiKey::Up;
        case kKeyDown: return UiKey::Down;
        case kKeyHome: return UiKey::Home;
        case kKeyEnd: return UiKey::End;
        case kKeyPageUp: return UiKey::PageUp;
        case kKeyPageDown: return UiKey::PageDown;
        default: return UiKey::Other;
    }
}

void ToRgba(const Surface& s, std::vector<uint8_t>& rgba) {
    rgba.resize(s.px.size() * 4);
    for (size_t i = 0; i < s.px.size(); ++i) {
        const uint32_t p = s.px[i];
        rgba[4 * i] = uint8_t(p >> 16);
        rgba[4 * i + 1] = uint8_t(p >> 8);
        rgba[4 * i + 2] = uint8_t(p);
        rgba[4 * i + 3] = 255;
    }
}
}  // namespace

uint64_t WebBackend::Now() { return uint64_t(web_now()); }

void WebBackend::Log(const std::string& line) {
    if (trace_) web_log(("t=" + std::to_string(Now()) + " " + line).c_str(), 0);
}

bool WebBackend::Refocus(bool byClick) {
    const bool active = pageFocused_ && !helpFocused_;
    if (active == active_) return false;
    active_ = active;
    wm::InputFocus(active, byClick);
    return true;
}

// As on the desktop: the menu bar has the pointer first, unless the client holds it.
bool WebBackend::Pointer(int kind, int x, int y) {
    const bool press = kind == kWebPress, release = kind == kWebRelease;
    const bool onFrame = x >= 0 && y >= 0 && x < kFrameW && y < kFrameH;
    if (press && onFrame && helpFocused_) {
        // A press on the frame takes the focus back from the help panel.
        helpFocused_ = false;
        Refocus(true);
    }
    if (!clientHolds_ && !wm::MouseCaptured() && menu_.Mouse(press, release, x, y)) {
        if (menu_.TakeChanged()) Draw();
        return true;
    }
    if (press && !onFrame) return false;  // the page around the frame belongs to no window
    if (press) clientHolds_ = true;
    if (release) clientHolds_ = false;
    wm::InputMouse(press ? wm::Mouse::Press : release ? wm::Mouse::Release : wm::Mouse::Move, x, y - MenuBar::kHeight);
    return true;
}

bool WebBackend::Key(int key, bool alt) {
    if (helpFocused_) {
        help_.Key(UiKeyOf(key), alt);
        return HelpChanged();
    }
    // Alt with a letter is a menu key, never text, also when the menu stays shut under a dialog.
    const bool letter = key > kKeyAltLetter && key < kKeyAltLetter + 0x80;
    if (menu_.Key(letter ? UiKey::Other : UiKeyOf(key), letter ? char(key - kKeyAltLetter) : 0, alt)) {
        if (menu_.TakeChanged()) Draw();
        return true;
    }
    if (WPARAM vk = VirtualKey(key)) {
        wm::InputKey(vk);
        return true;
    }
    return false;
}

bool WebBackend::Text(const std::string& utf8) {
    if (helpFocused_) {
        if (utf8 != " ") return false;
        help_.Key(UiKey::Space, false);
        return HelpChanged();
    }
    // An open menu takes the keys: a letter chooses by its mnemonic.
    if (menu_.Open()) {
        const char c = utf8.size() == 1 ? char(std::tolower((unsigned char)utf8[0])) : 0;
        menu_.Key(UiKey::Other, c, false);
        if (menu_.TakeChanged()) Draw();
        return true;
    }
    wm::InputText(Utf8To1252(utf8));
    return true;
}

bool WebBackend::TakeInput() {
    bool any = false;
    if (refocus_) {
        refocus_ = false;
        any = Refocus(false);
    }
    int at[3];
    while (int kind = web_next_input(at)) {
        switch (kind) {
            case kWebPress:
            case kWebMove:
            case kWebRelease: any = Pointer(kind, at[0], at[1]) || any; break;
            case kWebKey: any = Key(at[0], at[1] != 0) || any; break;
            case kWebText:
            case kWebField: {
                std::string text(size_t(std::max(at[2], 0)) + 1, '\0');
                web_take_text(text.data(), int(text.size()));
                text.resize(text.size() - 1);
                any = (kind == kWebText ? Text(text) : FieldEdit(at[0], at[1], text)) || any;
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
                pageFocused_ = kind == kWebFocus;
                any = Refocus(false) || any;
                break;
            case kWebHelpPress:
                if (!help_.IsOpen()) break;
                if (!helpFocused_) {
                    helpFocused_ = true;
                    any = Refocus(false) || any;
                }
                help_.Click(at[0], at[1]);
                any = HelpChanged() || any;
                break;
            case kWebHelpWheel:
                help_.Wheel(at[0]);
                any = HelpChanged() || any;
                break;
            case kWebHelpClose:
                help_.Close();
                any = HelpChanged() || any;
                break;
            case kWebResize:
                if (help_.IsOpen()) DrawHelp();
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
        SyncField();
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

// The frame as the desktop composites it: the client under the menu bar and its open popup.
void WebBackend::Draw() {
    if (frame_.w != kFrameW) frame_ = Surface(kFrameW, kFrameH, 0xC0C0C0);
    wm::Composite(frame_, MenuBar::kHeight);
    menu_.Draw(frame_);
    Show(frame_);
    static bool marked = false;
    if (!marked) web_mark("brackle-first-frame");
    marked = true;
}

void WebBackend::Present() { Draw(); }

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

// An edit of the page's text field, made again in the game's field: its characters before the
// last `keep` deleted `drop` at a time, and the new ones typed there.
bool WebBackend::FieldEdit(int keep, int drop, const std::string& utf8) {
    if (helpFocused_) return false;
    if (menu_.Open()) return !utf8.empty() && Text(utf8);  // a letter chooses from the open menu
    if (!fieldOpen_) return false;
    constexpr int kMost = 255;  // no edit field of the game holds more
    wm::InputKey(VK_END);
    for (int i = 0; i < std::clamp(keep, 0, kMost); ++i) wm::InputKey(VK_LEFT);
    for (int i = 0; i < std::clamp(drop, 0, kMost); ++i) wm::InputKey(VK_BACK);
    if (!utf8.empty()) wm::InputText(Utf8To1252(utf8));
    // What the game's field refused (no room) must leave the page's field as well.
    fieldStale_ = true;
    return true;
}

// The page's text field follows the game's edit field that has the keyboard, once the game has
// taken the input so far.
void WebBackend::SyncField() {
    wm::EditFocus now;
    const bool open = !helpFocused_ && wm::FocusedEdit(&now);
    if (!open && !fieldOpen_) return;
    const bool fresh = open && (!fieldOpen_ || now.field != field_.field);
    const RECT &a = now.rect, &b = field_.rect;
    if (open && !fresh && !fieldStale_ && now.text == field_.text && now.selStart == field_.selStart &&
        now.selEnd == field_.selEnd && a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
        return;
    fieldOpen_ = open;
    fieldStale_ = false;
    field_ = now;
    web_text_field(open, Windows1252ToUtf8(now.text).c_str(), now.selStart, now.selEnd, a.left,
                   a.top + MenuBar::kHeight, a.right - a.left, a.bottom - a.top, fresh);
}

void WebBackend::TraceMci(const std::string& command, uint32_t result) {
    Log("mci \"" + command + "\"" + (result ? " failed" : ""));
}

// The help panel takes the focus, as the desktop's help window does: the game goes inactive
// (with the next input) and a putt waits.
void WebBackend::Help(const std::string& file, uint32_t context) {
    Log("help " + file + " " + std::to_string(context));
    help_.Open(file, int(context));
    helpFocused_ = true;
    refocus_ = true;
    DrawHelp();
}

void WebBackend::DrawHelp() {
    int size[2] = {0, 0};
    web_help_size(size);
    size[0] = std::max(size[0], 1);
    size[1] = std::max(size[1], 1);
    help_.Resize(size[0], size[1]);
    if (helpImage_.w != size[0] || helpImage_.h != size[1]) helpImage_ = Surface(size[0], size[1]);
    help_.TakeChanged();
    help_.Draw(helpImage_);
    ToRgba(helpImage_, helpRgba_);
    web_help_show(helpRgba_.data(), helpImage_.w, helpImage_.h);
}

// Closed, the panel gives the focus back to the game: true when the game is told so.
bool WebBackend::HelpChanged() {
    if (help_.IsOpen()) {
        if (help_.TakeChanged()) DrawHelp();
        return false;
    }
    web_help_hide();
    if (!helpFocused_) return false;
    helpFocused_ = false;
    return Refocus(false);
}
