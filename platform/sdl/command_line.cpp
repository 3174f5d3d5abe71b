/*
 * Turns the program's words into a CommandLine in one pass from left to right. Options that set
 * something let the pass go on, so the last of several wins, while help, version and a misuse end
 * it at once. Whatever stands behind such a word is never looked at.
 */
#include "command_line.h"

#include <algorithm>

const char kUsageLine[] = "usage: brackle [--fullscreen | --window] [--zoom N] [--help] [--version]";

const char kHelpText[] =
    "Usage: brackle [OPTION]...\n"
    "A mini-golf game for one to four players over five holes.\n"
    "\n"
    "  --fullscreen  start in fullscreen\n"
    "  --window      start in a window (the default)\n"
    "  --zoom N      show the window N times its size, a whole number from 1\n"
    "                (default: the largest that fits the screen)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Alt+Enter or F11 switches between the window and fullscreen.\n"
    "\n"
    "Installed, the game keeps its settings and high scores in\n"
    "$XDG_DATA_HOME/brackle/start.jub (~/.local/share/brackle/ by default); a\n"
    "midi.mid, game.mid or brackle.hlp put in that folder is used instead of the\n"
    "game's own.\n";

namespace {

// A whole number from 1; anything past the screen is cut down later, so a huge one is
// simply huge. 0 when the word is not such a number.
int ZoomOf(const std::string& word) {
    // Digits only, so a sign or a space is refused too. The word "0" also ends as 0 and is
    // reported like any bad number.
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    int value = 0;
    // Capping at every digit keeps the sum inside an int: the largest step is 1048576 * 10 + 9 =
    // 10485769.
    for (char c : word) value = std::min(value * 10 + (c - '0'), 1 << 20);
    return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    auto misuse = [&](const std::string& problem) {
        line.action = CommandLine::Action::Misuse;
        line.problem = problem;
        return line;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (arg == "--fullscreen" || arg == "--window") {
            line.fullscreen = arg == "--fullscreen";
        } else if (arg == "--zoom" || arg.rfind("--zoom=", 0) == 0) {
            std::string value;
            if (arg == "--zoom") {
                if (i + 1 == args.size()) return misuse("--zoom needs a number");
                // The next word is taken as the value whatever it is, so "--zoom --help" is a
                // misuse and shows no help.
                value = args[++i];
            } else {
                // Skips the 7 characters of "--zoom="; with nothing behind them the value is empty
                // and ZoomOf refuses it.
                value = arg.substr(7);
            }
            line.zoom = ZoomOf(value);
            if (line.zoom == 0) return misuse("--zoom takes a whole number from 1, not '" + value + "'");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return misuse("unknown option " + arg);
        } else {
            return misuse("unexpected argument '" + arg + "'");
        }
    }
    return line;
}
