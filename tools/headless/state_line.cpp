/*
 * Builds one JSON object by appending to a single string. The entries of globals.def are expanded
 * into calls of the printing helpers, one for each global, and the timers, the open dialog and the
 * counts follow. The helpers that print write their key first, and the key call sets the comma, so
 * their order is free.
 */
#include "state_line.h"

#include <cstdio>

#include "../../platform/wm_input.h"
#include "../../platform/gdi.h"
#include "../../platform/text1252.h"
#include "../../shell/shell.h"

namespace {

// A JSON string body from Windows-1252 text.
std::string Utf8(const char* windows1252) {
    std::string out;
    for (char c : Windows1252ToUtf8(windows1252)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if ((unsigned char)c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

struct Json {
    std::string s = "{";
    void key(const char* k) {
        // A string that is still just "{" has no member yet, so no comma is due.
        if (s.size() > 1) s += ',';
        s += '"';
        s += k;
        s += "\":";
    }
};

// How the state line prints a global; globals.def names one of these for each.
void Num(Json& j, const char* k, long v) {
    j.key(k);
    j.s += std::to_string(v);
}
void Dbl(Json& j, const char* k, double v) {
    j.key(k);
    char buf[40];
    // Seventeen significant digits are enough to read the same double back.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    j.s += buf;
}
template <std::size_t N>
std::string Row(const INT (&v)[N]) {
    std::string s = "[";
    for (std::size_t i = 0; i < N; ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}
template <std::size_t N>
void List(Json& j, const char* k, const INT (&v)[N]) {
    j.key(k);
    j.s += Row(v);
}
template <std::size_t Rows, std::size_t Columns>
void Table(Json& j, const char* k, const INT (&v)[Rows][Columns]) {
    j.key(k);
    j.s += '[';
    for (std::size_t r = 0; r < Rows; ++r) j.s += (r ? "," : "") + Row(v[r]);
    j.s += ']';
}
template <std::size_t N>
void Names(Json& j, const char* k, const char (&v)[N][26]) {
    j.key(k);
    j.s += '[';
    for (std::size_t i = 0; i < N; ++i) j.s += std::string(i ? "," : "") + '"' + Utf8(v[i]) + '"';
    j.s += ']';
}
// Leaves out both key and value, so the global does not appear in the line.
template <class T>
void Hidden(Json&, const char*, const T&) {}

}  // namespace

std::string StateLine() {
    Json j;
// The fourth field picks the helper: an entry with Num becomes Num(j, "name", name).
#define GLOBAL(type, name, dimensions, shown, ...) shown(j, #name, name);
#include "../../shell/globals.def"
#undef GLOBAL
    HWND main = wm::MainWindow();
    std::string mine = "{", others = "{";
    for (const wm::TimerInfo& t : wm::Timers()) {
        // Timer ids belong to a window, so the main window's are kept apart from the rest.
        std::string& into = t.window == main ? mine : others;
        if (into.size() > 1) into += ',';
        into += '"' + std::to_string(t.id) + "\":" + std::to_string(t.interval);
    }
    j.key("timers");
    j.s += mine + "}";
    j.key("otherTimers");
    j.s += others + "}";
    j.key("dialog");
    const char* d = wm::OpenDialogName();
    j.s += d ? '"' + std::string(d) + '"' : std::string("null");
    Num(j, "windows", wm::LiveWindows());
    Num(j, "objects", LiveGdiObjects());
    return j.s + "}";
}
