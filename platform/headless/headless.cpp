#include "headless.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "../text1252.h"
#include "../window.h"

HeadlessBackend::HeadlessBackend(std::istream& script, std::function<std::string()> state)
    : script_(script), state_(std::move(state)) {}

void HeadlessBackend::Malformed(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "brackle-headless: line %d: %s: %s\n", lineNo_, why.c_str(), line_.c_str());
    BeforeExit();
    std::exit(2);
}

void HeadlessBackend::Wait(uint64_t deadline) {
    for (;;) {
        if (waiting_) {
            if (deadline <= waitUntil_) {
                if (deadline > now_) now_ = deadline;
                return;
            }
            now_ = waitUntil_;
            waiting_ = false;
        }
        if (!RunUntilInput()) {
            std::fflush(stdout);
            BeforeExit();
            std::exit(0);
        }
        if (!waiting_) return;  // input was handed over
    }
}

namespace {

bool ParseInt(std::istringstream& in, long& v) {
    in >> v;
    return !in.fail();
}

WPARAM KeyByName(const std::string& k, bool& ok) {
    ok = true;
    if (k == "Return") return VK_RETURN;
    if (k == "Escape") return VK_ESCAPE;
    if (k == "Tab") return VK_TAB;
    if (k == "BackSpace") return VK_BACK;
    if (k == "Delete") return VK_DELETE;
    if (k == "Left") return VK_LEFT;
    if (k == "Right") return VK_RIGHT;
    if (k == "Home") return VK_HOME;
    if (k == "End") return VK_END;
    ok = false;
    return 0;
}

}  // namespace

bool HeadlessBackend::RunUntilInput() {
    while (std::getline(script_, line_)) {
        ++lineNo_;
        size_t start = line_.find_first_not_of(" \t\r");
        if (start == std::string::npos || line_[start] == '#') continue;
        std::string body = line_.substr(start);
        while (!body.empty() && (body.back() == '\r' || body.back() == ' ')) body.pop_back();
        std::istringstream in(body);
        std::string cmd;
        in >> cmd;
        auto two = [&](long& x, long& y) {
            if (!ParseInt(in, x) || !ParseInt(in, y)) Malformed("expected two numbers");
        };
        long x = 0, y = 0;
        if (cmd == "wait") {
            long ms;
            if (!ParseInt(in, ms) || ms < 0) Malformed("expected milliseconds");
            waiting_ = true;
            waitUntil_ = now_ + uint64_t(ms);
            return true;
        } else if (cmd == "click") {
            two(x, y);
            wm::InputMouse(wm::Mouse::Press, int(x), int(y));
            wm::InputMouse(wm::Mouse::Release, int(x), int(y));
            return true;
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            two(x, y);
            wm::InputMouse(cmd == "press" ? wm::Mouse::Press : cmd == "move" ? wm::Mouse::Move : wm::Mouse::Release,
                           int(x), int(y));
            return true;
        } else if (cmd == "key") {
            std::string k;
            in >> k;
            bool ok;
            WPARAM vk = KeyByName(k, ok);
            if (ok) {
                wm::InputKey(vk);
            } else if (k.size() == 1 && k[0] > ' ' && k[0] < 127) {
                wm::InputText(k);
            } else {
                Malformed("unknown key");
            }
            return true;
        } else if (cmd == "type") {
            std::string rest = body.size() > 5 ? body.substr(5) : "";
            wm::InputText(Utf8To1252(rest));
            return true;
        } else if (cmd == "menu") {
            long id;
            if (!ParseInt(in, id)) Malformed("expected a command id");
            wm::InputMenuCommand(UINT(id));
            return true;
        } else if (cmd == "deactivate" || cmd == "activate" || cmd == "clickactivate") {
            wm::InputFocus(cmd != "deactivate", cmd == "clickactivate");
            return true;
        } else if (cmd == "songend") {
            std::printf("t=%llu songend\n", (unsigned long long)now_);
            uint32_t play = play_;
            play_ = 0;
            wm::InputSongEnded(play);
            return true;
        } else if (cmd == "quit") {
            if (HWND m = wm::MainWindow()) PostMessage(m, WM_COMMAND, 1004, 0);
            return true;
        } else if (cmd == "shot") {
            std::string file;
            in >> file;
            if (file.empty()) Malformed("expected a file name");
            if (!WritePng(file, wm::Composite())) Malformed("cannot write the picture");
        } else if (cmd == "pixel") {
            two(x, y);
            Surface s = wm::Composite();
            if (x < 0 || y < 0 || x >= s.w || y >= s.h) Malformed("outside the client area");
            uint32_t p = s.px[size_t(y) * s.w + x];
            std::printf("pixel %ld %ld %u %u %u\n", x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
        } else if (cmd == "state") {
            std::printf("%s\n", state_().c_str());
        } else if (cmd == "file" || cmd == "remove") {
            // What the game wrote to disk, byte for byte; removing it first shows whether it writes again.
            std::string file;
            in >> file;
            if (file.empty()) Malformed("expected a file name");
            FILE* f = cmd == "file" ? std::fopen(file.c_str(), "rb") : nullptr;
            if (cmd == "remove") {
                std::remove(file.c_str());
            } else if (!f) {
                std::printf("file %s missing\n", file.c_str());
            } else {
                std::string text;
                size_t bytes = 0;
                for (int c; (c = std::fgetc(f)) != EOF; ++bytes) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, c >= ' ' && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
                    text += buf;
                }
                std::fclose(f);
                std::printf("file %s %zu bytes: %s\n", file.c_str(), bytes, text.c_str());
            }
        } else {
            Malformed("unknown command");
        }
        std::fflush(stdout);
    }
    return false;
}

// The area of the screen the splash covers, as a window on a display would show it.
void HeadlessBackend::ShowSplash(const Surface&, RECT area) {
    std::printf("t=%llu splash %d %d %dx%d\n", (unsigned long long)now_, area.left, area.top, area.right - area.left,
                area.bottom - area.top);
}

void HeadlessBackend::Minimize() {}

void HeadlessBackend::PlaySound(const std::string& name, const uint8_t*, size_t, bool async) {
    std::printf("t=%llu sound %s %s\n", (unsigned long long)now_, name.c_str(), async ? "async" : "sync");
    soundPlaying_ = async;
}

void HeadlessBackend::StopSound() {
    if (!soundPlaying_) return;
    soundPlaying_ = false;
    std::printf("t=%llu stopsound\n", (unsigned long long)now_);
}

bool HeadlessBackend::OpenSong(const std::string& file) { return LooksLikeSong(file); }

void HeadlessBackend::PlaySong(uint32_t play) { play_ = play; }

void HeadlessBackend::TraceMci(const std::string& command, uint32_t result) {
    std::printf("t=%llu mci \"%s\"%s\n", (unsigned long long)now_, command.c_str(), result ? " failed" : "");
}

void HeadlessBackend::Help(const std::string& file, uint32_t context) {
    std::printf("t=%llu help %s %u\n", (unsigned long long)now_, file.c_str(), context);
}

bool WritePng(const std::string& path, const Surface& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(p, f);
    png_set_IHDR(p, info, uint32_t(s.w), uint32_t(s.h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    std::vector<uint8_t> row(size_t(s.w) * 3);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            uint32_t v = s.px[size_t(y) * s.w + x];
            row[size_t(x) * 3] = (v >> 16) & 255;
            row[size_t(x) * 3 + 1] = (v >> 8) & 255;
            row[size_t(x) * 3 + 2] = v & 255;
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return std::fclose(f) == 0;
}
