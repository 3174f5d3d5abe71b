// The driver's script, one command per line (the commands are listed in main.cpp), run a
// piece at a time whenever the program waits for input.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../platform/types.h"

class HeadlessBackend;

class Script {
public:
    // state: the game's state line. fail: told "line N: why: text" of a wrong line, which
    // ends the script ("line N: FILE line M: why: text" for one in a called file). file: the
    // script's own, whose folder the files of its "call" lines are found in.
    Script(std::istream& lines, HeadlessBackend& backend, std::function<std::string()> state,
           std::function<void(const std::string&)> fail, std::filesystem::path file = {});

    // Runs lines until one hands input to the program or pauses it (the backend's feed);
    // false at the end of the script or at a wrong line.
    bool Step();
    // Writes every line as it runs, a named command as the raw input it gave: the same
    // session for a player that knows only coordinates (xdotool on the real window).
    void WriteRawTo(std::ostream& raw) { raw_ = &raw; }

private:
    // Where lines come from: the script, and above it each file a "call" line runs in its place.
    struct Source {
        std::istream* lines;
        std::unique_ptr<std::ifstream> file;  // a called file's own
        std::filesystem::path path;           // the file, whose folder its calls are found in
        std::string name;                     // as the call line named it
        int lineNo = 0;
    };

    // Runs one line; true when it handed input over or paused.
    bool Run(const std::string& body);
    void Click(POINT at);
    // Runs the named file's lines next, as if they stood in place of the "call" line.
    void Call(const std::string& name);
    // "line N" of the script, and "FILE line M" of each called file on the way to the line.
    std::string Where() const;

    HeadlessBackend& backend_;
    std::function<std::string()> state_;
    std::function<void(const std::string&)> fail_;
    std::vector<Source> sources_;
    std::string line_;
    int clicks_ = 0;  // of a "power" line still to come
    POINT clickAt_;
    std::ostream* raw_ = nullptr;
    bool rawWritten_ = false;  // the line that runs has written its raw form
};
