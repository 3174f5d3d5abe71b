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
        if (s.size() > 1) s += ',';
        s += '"';
        s += k;
        s += "\":";
    }
    void num(const char* k, long v) {
        key(k);
        s += std::to_string(v);
    }
    void dbl(const char* k, double v) {
        key(k);
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        s += buf;
    }
    template <class T>
    void arr(const char* k, const T* v, int n) {
        key(k);
        s += '[';
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v[i]);
        s += ']';
    }
    void names(const char* k, const char (*v)[26], int n) {
        key(k);
        s += '[';
        for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + '"' + Utf8(v[i]) + '"';
        s += ']';
    }
};

}  // namespace

std::string StateLine() {
    Json j;
    j.num("BallX", BallX), j.num("BallY", BallY), j.num("OldBallX", OldBallX), j.num("OldBallY", OldBallY);
    j.dbl("dblX", dblX), j.dbl("dblY", dblY), j.dbl("dblX2", dblX2), j.dbl("dblY2", dblY2);
    j.dbl("radians", radians), j.dbl("Degree", Degree);
    j.num("Velocity", Velocity), j.num("CollissionFlag", CollissionFlag), j.num("SpecialCol", SpecialCol);
    j.num("StrokesFlag", StrokesFlag), j.dbl("ToomanyFlag", ToomanyFlag), j.num("CurrBallAnim", CurrBallAnim);
    j.num("BallAnimX", BallAnimX), j.num("BallAnimY", BallAnimY);
    j.num("OldBallAnimX", OldBallAnimX), j.num("OldBallAnimY", OldBallAnimY);
    j.num("EqualFlag", EqualFlag), j.num("EqualCounter", EqualCounter);
    j.num("Led", Led), j.num("Oldpos", Oldpos), j.num("PowerMeter", PowerMeter), j.num("OldPowerMeter", OldPowerMeter);
    j.num("CurrentHole", CurrentHole), j.num("CurrentPlayer", CurrentPlayer);
    j.num("TotalNumPlayers", TotalNumPlayers), j.num("Strokes", Strokes), j.num("HighScoreFlag", HighScoreFlag);
    j.num("AnimFlag", AnimFlag), j.num("Face", Face), j.num("BlinkFlag", BlinkFlag);
    j.num("Face2", Face2), j.num("BlinkFlag2", BlinkFlag2), j.num("MidiSong", MidiSong);
    j.num("color", color), j.num("colorchange", colorchange);
    j.num("OldOption", OldOption), j.num("OlderOption", OlderOption);
    j.num("MouseBtStateFlag", MouseBtStateFlag), j.num("MouseInOutFlag", MouseInOutFlag), j.num("BtFlag", BtFlag);
    j.arr("ButtonSt", ButtonSt, 20);
    j.arr("CheckSt", CheckSt, 8);
    j.key("PlayerScore");
    j.s += '[';
    for (int p = 0; p < 5; ++p) {
        j.s += p ? ",[" : "[";
        for (int h = 0; h < 10; ++h) j.s += (h ? "," : "") + std::to_string(PlayerScore[p][h]);
        j.s += ']';
    }
    j.s += ']';
    j.names("PlayerName", PlayerName, 5);
    j.arr("HighScores", HighScores, 11);
    j.names("HighScoreNames", HighScoreNames, 11);
    j.arr("HighNamesFlag", HighNamesFlag, 10);
    HWND main = wm::MainWindow();
    std::string mine = "{", others = "{";
    for (const wm::TimerInfo& t : wm::Timers()) {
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
    j.num("windows", wm::LiveWindows());
    j.num("objects", LiveGdiObjects());
    return j.s + "}";
}
