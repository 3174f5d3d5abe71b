// The driver's script, one command per line (the commands are listed in main.cpp), run a
// piece at a time whenever the program waits for input.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "../../platform/types.h"

class HeadlessBackend;

class Script {
public:
    // state: the game's state line. fail: told "line N: why: text" of a wrong line, which
    // ends the script.
    Script(std::istream& lines, HeadlessBackend& backend, std::function<std::string()> state,
           std::function<void(const std::string&)> fail);

    // Runs lines until one hands input to the program or pauses it (the backend's feed);
    // false at the end of the script or at a wrong line.
    bool Step();
    // Writes every line as it runs, a named command as the raw input it gave: the same
    // session for a player that knows only coordinates (xdotool on the real window).
    void WriteRawTo(std::ostream& raw) { raw_ = &raw; }

private:
    // Runs one line; true when it handed input over or paused.
    bool Run(const std::string& body);
    void Click(POINT at);

    std::istream& lines_;
    HeadlessBackend& backend_;
    std::function<std::string()> state_;
    std::function<void(const std::string&)> fail_;
    int lineNo_ = 0;
    std::string line_;
    int clicks_ = 0;  // of a "power" line still to come
    POINT clickAt_;
    std::ostream* raw_ = nullptr;
    bool rawWritten_ = false;  // the line that runs has written its raw form
};
