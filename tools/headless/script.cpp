#include "script.h"

#include <cstdio>
#include <sstream>

#include "../../platform/headless/headless.h"
#include "../../platform/text1252.h"
#include "../../platform/window.h"
#include "../../resources/ids.h"
#include "png_file.h"

namespace {

// A wrong line: its reason.
struct Malformed {
    std::string why;
};

long Int(std::istringstream& in, const char* what) {
    long v;
    in >> v;
    if (in.fail()) throw Malformed{what};
    return v;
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

void Click(int x, int y) {
    wm::InputMouse(wm::Mouse::Press, x, y);
    wm::InputMouse(wm::Mouse::Release, x, y);
}

// What the game wrote to disk, byte for byte, on one line.
void PrintFile(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::printf("file %s missing\n", file.c_str());
        return;
    }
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

}  // namespace

Script::Script(std::istream& lines, HeadlessBackend& backend, std::function<std::string()> state,
               std::function<void(const std::string&)> fail)
    : lines_(lines), backend_(backend), state_(std::move(state)), fail_(std::move(fail)) {}

bool Script::Step() {
    while (std::getline(lines_, line_)) {
        ++lineNo_;
        size_t start = line_.find_first_not_of(" \t\r");
        if (start == std::string::npos || line_[start] == '#') continue;
        std::string body = line_.substr(start);
        while (!body.empty() && (body.back() == '\r' || body.back() == ' ')) body.pop_back();
        try {
            if (Run(body)) return true;
        } catch (const Malformed& m) {
            fail_("line " + std::to_string(lineNo_) + ": " + m.why + ": " + line_);
            return false;
        }
        std::fflush(stdout);
    }
    return false;
}

bool Script::Run(const std::string& body) {
    std::istringstream in(body);
    std::string cmd;
    in >> cmd;
    auto point = [&](long& x, long& y) {
        x = Int(in, "expected two numbers");
        y = Int(in, "expected two numbers");
    };
    long x = 0, y = 0;
    if (cmd == "wait") {
        long ms = Int(in, "expected milliseconds");
        if (ms < 0) throw Malformed{"expected milliseconds"};
        backend_.Pause(uint64_t(ms));
        return true;
    } else if (cmd == "click") {
        point(x, y);
        Click(int(x), int(y));
        return true;
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
        point(x, y);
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
            throw Malformed{"unknown key"};
        }
        return true;
    } else if (cmd == "type") {
        std::string rest = body.size() > 5 ? body.substr(5) : "";
        wm::InputText(Utf8To1252(rest));
        return true;
    } else if (cmd == "menu") {
        wm::InputMenuCommand(UINT(Int(in, "expected a command id")));
        return true;
    } else if (cmd == "deactivate" || cmd == "activate" || cmd == "clickactivate") {
        wm::InputFocus(cmd != "deactivate", cmd == "clickactivate");
        return true;
    } else if (cmd == "songend") {
        backend_.EndSong();
        return true;
    } else if (cmd == "quit") {
        if (HWND m = wm::MainWindow()) PostMessage(m, WM_COMMAND, CMD_EXIT, 0);
        return true;
    } else if (cmd == "shot") {
        std::string file;
        in >> file;
        if (file.empty()) throw Malformed{"expected a file name"};
        if (!WritePng(file, wm::Composite())) throw Malformed{"cannot write the picture"};
    } else if (cmd == "pixel") {
        point(x, y);
        Surface s = wm::Composite();
        if (x < 0 || y < 0 || x >= s.w || y >= s.h) throw Malformed{"outside the client area"};
        uint32_t p = s.px[size_t(y) * s.w + x];
        std::printf("pixel %ld %ld %u %u %u\n", x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    } else if (cmd == "state") {
        std::printf("%s\n", state_().c_str());
    } else if (cmd == "file" || cmd == "remove") {
        // Removing a file first shows whether the game writes it again.
        std::string file;
        in >> file;
        if (file.empty()) throw Malformed{"expected a file name"};
        if (cmd == "remove")
            std::remove(file.c_str());
        else
            PrintFile(file);
    } else {
        throw Malformed{"unknown command"};
    }
    return false;
}
