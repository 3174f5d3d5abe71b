// The program's command line: a window or fullscreen, the window's zoom, help and version.
#pragma once
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Play, Help, Version, Misuse };
    Action action = Action::Play;
    bool fullscreen = false;
    int zoom = 0;         // the window's zoom; 0: the largest that fits the screen
    std::string problem;  // Misuse: what was wrong, for the one line on standard error
};

// args: the words after the program's name, read in order; --help and --version answer at
// once, the first word that is not understood is a misuse.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help, and the one line that follows a misuse.
extern const char kHelpText[];
extern const char kUsageLine[];
