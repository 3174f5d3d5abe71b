// The real program's command line, word lists against what they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/command_line.h"

namespace {

using Action = CommandLine::Action;

// Runs ParseCommandLine over a table of word lists and compares the action, then either the
// settings or the complaint. Words count from left to right, and the first that asks for help, the
// version or something unknown decides: "--help --bogus" is help, "--bogus --help" is misuse. The
// value of --zoom is the next word or follows an equals sign, and the next word is taken even if
// it looks like an option, so "--zoom --fullscreen" is misuse.
TEST(CommandLine, WordsGiveTheirAction) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        bool fullscreen;
        // 0 when no zoom was given, which is why a typed 0 is refused. Huge numbers end at 1 <<
        // 20, or 1048576, instead of overflowing.
        int zoom;
        const char* problem;  // a part of the misuse line
    } cases[] = {
        {{}, Action::Play, false, 0, ""},
        {{"--fullscreen"}, Action::Play, true, 0, ""},
        {{"--window"}, Action::Play, false, 0, ""},
        {{"--fullscreen", "--window"}, Action::Play, false, 0, ""},  // the last one counts
        {{"--window", "--fullscreen"}, Action::Play, true, 0, ""},
        {{"--zoom", "1"}, Action::Play, false, 1, ""},
        {{"--zoom=3"}, Action::Play, false, 3, ""},
        {{"--zoom", "2", "--zoom=5", "--fullscreen"}, Action::Play, true, 5, ""},
        {{"--zoom", "007"}, Action::Play, false, 7, ""},
        {{"--zoom", "99999999999999999999"}, Action::Play, false, 1 << 20, ""},  // huge, cut to the screen later
        {{"--help"}, Action::Help, false, 0, ""},
        {{"--version"}, Action::Version, false, 0, ""},
        {{"--help", "--bogus"}, Action::Help, false, 0, ""},
        {{"--zoom", "2", "--version"}, Action::Version, false, 2, ""},
        {{"--bogus"}, Action::Misuse, false, 0, "unknown option --bogus"},
        {{"--bogus", "--help"}, Action::Misuse, false, 0, "--bogus"},
        {{"-h"}, Action::Misuse, false, 0, "-h"},
        {{"--Fullscreen"}, Action::Misuse, false, 0, "--Fullscreen"},
        {{"--fullscreen=yes"}, Action::Misuse, false, 0, "--fullscreen=yes"},
        {{"--zoom"}, Action::Misuse, false, 0, "--zoom needs a number"},
        {{"--zoom="}, Action::Misuse, false, 0, "''"},
        {{"--zoom", "0"}, Action::Misuse, false, 0, "'0'"},
        {{"--zoom", "-2"}, Action::Misuse, false, 0, "'-2'"},
        {{"--zoom", "+2"}, Action::Misuse, false, 0, "'+2'"},
        {{"--zoom", "2.5"}, Action::Misuse, false, 0, "'2.5'"},
        {{"--zoom", "2x"}, Action::Misuse, false, 0, "'2x'"},
        {{"--zoom", "--fullscreen"}, Action::Misuse, false, 0, "'--fullscreen'"},
        {{"--zoom=", "2"}, Action::Misuse, false, 0, "''"},
        {{"--zoom2"}, Action::Misuse, false, 0, "--zoom2"},
        {{"start.jub"}, Action::Misuse, false, 0, "unexpected argument 'start.jub'"},
        {{"-"}, Action::Misuse, false, 0, "'-'"},
        {{""}, Action::Misuse, false, 0, "''"},
    };
    for (const Case& c : cases) {
        std::string words;
        // The brackets make an empty word visible in a failure message, as [].
        for (const std::string& a : c.args) words += "[" + a + "]";
        SCOPED_TRACE(words);
        CommandLine got = ParseCommandLine(c.args);
        EXPECT_EQ(got.action, c.action);
        // After misuse just the complaint matters, so fullscreen and zoom are not compared.
        if (c.action == Action::Misuse) {
            EXPECT_NE(got.problem.find(c.problem), std::string::npos) << got.problem;
            // The complaint must fit on one line.
            EXPECT_EQ(got.problem.find('\n'), std::string::npos);
            continue;
        }
        EXPECT_EQ(got.fullscreen, c.fullscreen);
        EXPECT_EQ(got.zoom, c.zoom);
    }
}

}  // namespace
