// Where the game's own files are found: the build tree uses the program's own folder, an
// installed game the player's data folder and the installed data folder beside the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/file.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

void Spill(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A fake installation under a temporary prefix: <prefix>/games/brackle and its data in
// <prefix>/share/games/brackle; a home folder and a working directory beside it.
class GameFiles : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/brackle-files.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::canonical(pattern);
        program = root / "usr/games/brackle";
        data = root / "usr/share/games/brackle";
        home = root / "home";
        Spill(program, "#!/bin/false\n");
        for (const char* name : {"midi.mid", "game.mid", "brackle.hlp"}) Spill(data / name, "installed");
        fs::create_directories(home);
        fs::create_directories(root / "cwd");
        was = fs::current_path();
        fs::current_path(root / "cwd");
    }
    void TearDown() override {
        SetUpGameFiles("", nullptr, nullptr);  // back to names as given, for the tests after
        fs::current_path(was);
        fs::remove_all(root);
    }
    static std::string Resolve(const char* name, bool forWriting = false) { return ResolveGameFile(name, forWriting); }
    // Sets up with xdg and HOME as given; returns what was said on standard error.
    std::string Install(const char* xdg, const char* homeVar) {
        testing::internal::CaptureStderr();
        SetUpGameFiles(program.string(), xdg, homeVar);
        return testing::internal::GetCapturedStderr();
    }

    fs::path root, program, data, home, was;
};

// Only a data folder beside the program makes an installed game. A program in the build tree
// keeps all its files beside itself, whatever the working folder; with no path of its own,
// in the working folder. Only the game's bare names move.
TEST_F(GameFiles, TheDataFolderBesideTheProgramDecides) {
    const fs::path built = root / "build/play/brackle";
    Spill(built, "");
    const std::pair<std::string, std::string> cases[] = {
        {built.string(), (root / "build/play").string() + "/"}, {"", ""}, {"play/brackle", ""}};
    for (const auto& [path, folder] : cases) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        SetUpGameFiles(path, (root / "xdg").c_str(), home.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        for (const char* name : {"start.jub", "midi.mid", "game.mid", "brackle.hlp"}) {
            EXPECT_EQ(Resolve(name), folder + name);
            EXPECT_EQ(Resolve(name, true), folder + name);
        }
        for (const char* name : {"./start.jub", "data/midi.mid", "other.mid", "Start.jub"})
            EXPECT_EQ(Resolve(name), name);
    }
    EXPECT_FALSE(fs::exists(root / "xdg")) << "no folder is made for a game in the build tree";
    EXPECT_TRUE(fs::is_empty(home));

    Install((root / "xdg").c_str(), home.c_str());
    EXPECT_EQ(Resolve("start.jub"), (root / "xdg/brackle/start.jub").string());
    EXPECT_EQ(Resolve("midi.mid"), (data / "midi.mid").string());
    for (const char* name :
         {"./start.jub", "data/midi.mid", "/tmp/game.mid", "start.jub.tmp", "other.mid", "brackle", "Start.jub", ""})
        EXPECT_EQ(Resolve(name), name);
}

TEST_F(GameFiles, InstalledTheSettingsGoToTheDataHomeAndTheRestComesFromTheInstallation) {
    const std::string xdg = (root / "xdg").string(), trailing = xdg + "/", relative = "relative/data";
    struct Case {
        const char* what;
        const char* xdg;
        fs::path player;
    } cases[] = {
        {"XDG_DATA_HOME set", xdg.c_str(), root / "xdg/brackle"},
        {"XDG_DATA_HOME with a slash at the end", trailing.c_str(), root / "xdg/brackle"},
        {"XDG_DATA_HOME unset", nullptr, home / ".local/share/brackle"},
        {"XDG_DATA_HOME empty", "", home / ".local/share/brackle"},
        {"XDG_DATA_HOME relative", relative.c_str(), home / ".local/share/brackle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "xdg");
        fs::remove_all(home / ".local");
        EXPECT_EQ(Install(c.xdg, home.c_str()), "");
        EXPECT_EQ(Resolve("start.jub"), (c.player / "start.jub").string());
        EXPECT_EQ(Resolve("start.jub", true), (c.player / "start.jub").string());
        for (const char* name : {"midi.mid", "game.mid", "brackle.hlp"})
            EXPECT_EQ(Resolve(name), (data / name).string());
        // Made on first start, and every folder made on the way is the player's alone.
        ASSERT_TRUE(fs::is_directory(c.player));
        for (fs::path f = c.player; f != root && f != home; f = f.parent_path()) EXPECT_EQ(ModeOf(f), 0700u) << f;
        EXPECT_FALSE(fs::exists(root / "cwd/relative")) << "a relative XDG_DATA_HOME is not used at all";
    }
    // Folders that are already there are used as they are.
    fs::remove_all(root / "xdg");
    fs::create_directories(root / "xdg/brackle");
    chmod((root / "xdg").c_str(), 0755);
    chmod((root / "xdg/brackle").c_str(), 0750);
    EXPECT_EQ(Install(xdg.c_str(), home.c_str()), "");
    EXPECT_EQ(Resolve("start.jub", true), (root / "xdg/brackle/start.jub").string());
    EXPECT_EQ(ModeOf(root / "xdg"), 0755u);
    EXPECT_EQ(ModeOf(root / "xdg/brackle"), 0750u);
}

TEST_F(GameFiles, ThePlayersOwnSongOrHelpFileWins) {
    Install(nullptr, home.c_str());
    const fs::path player = home / ".local/share/brackle";
    Spill(player / "midi.mid", "mine");
    EXPECT_EQ(Resolve("midi.mid"), (player / "midi.mid").string());
    EXPECT_EQ(Resolve("game.mid"), (data / "game.mid").string());
    // One that is broken is still the player's: they hear about it rather than get ours.
    fs::create_symlink("nowhere.hlp", player / "brackle.hlp");
    EXPECT_EQ(Resolve("brackle.hlp"), (player / "brackle.hlp").string());
    // The working directory plays no part once installed.
    Spill(root / "cwd/game.mid", "stray");
    EXPECT_EQ(Resolve("game.mid"), (data / "game.mid").string());
}

TEST_F(GameFiles, WithNoHomeTheWorkingDirectoryStandsInAndSaysSoOnce) {
    for (const char* noHome : {(const char*)nullptr, "", "relative/home"}) {
        SCOPED_TRACE(noHome ? noHome : "(unset)");
        fs::remove(root / "cwd/midi.mid");
        const std::string said = Install(nullptr, noHome);
        EXPECT_EQ(said.rfind("brackle: no home folder", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(Resolve("start.jub"), "start.jub");
        EXPECT_EQ(Resolve("start.jub", true), "start.jub");
        EXPECT_EQ(Resolve("midi.mid"), (data / "midi.mid").string());
        Spill(root / "cwd/midi.mid", "mine");
        EXPECT_EQ(Resolve("midi.mid"), "midi.mid");
    }
}

TEST_F(GameFiles, AFolderThatCannotBeMadeIsSaidInOneLine) {
    Spill(root / "xdg/brackle", "a file in the way");
    const std::string said = Install((root / "xdg").c_str(), home.c_str());
    EXPECT_EQ(said.rfind("brackle: cannot make the folder " + (root / "xdg/brackle").string(), 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(WriteFileSafely("start.jub", "x", 1), WriteResult::Failed);
    EXPECT_FALSE(fs::exists(root / "cwd/start.jub"));
}

// The game's own calls go through the mapping: the settings file, the songs and the help.
class Recorder : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    bool OpenSong(const std::string& file) override {
        songs.push_back(file);
        return true;
    }
    void TraceMci(const std::string&, uint32_t) override {}
    void Help(const std::string& file, uint32_t) override { helps.push_back(file); }
    std::vector<std::string> songs, helps;
};

TEST_F(GameFiles, TheGamesOwnCallsOpenTheMappedFiles) {
    Install((root / "xdg").c_str(), home.c_str());
    const fs::path player = root / "xdg/brackle";

    ASSERT_EQ(WriteFileSafely("start.jub", "saved", 5), WriteResult::Written);
    EXPECT_FALSE(fs::exists(root / "cwd/start.jub"));
    std::ifstream in(player / "start.jub");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "saved");
    HFILE f = _lopen("start.jub", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    char back[6] = {};
    EXPECT_EQ(_lread(f, back, 5), 5u);
    _lclose(f);
    EXPECT_STREQ(back, "saved");

    Recorder backend;
    SetBackend(&backend);
    EXPECT_EQ(mciSendString("open game.mid alias midi", nullptr, 0, nullptr), 0u);
    mciSendString("close midi", nullptr, 0, nullptr);
    WinHelp(nullptr, "brackle.hlp", HELP_CONTEXT, 1);
    SetBackend(nullptr);
    EXPECT_EQ(backend.songs, std::vector<std::string>{(data / "game.mid").string()});
    EXPECT_EQ(backend.helps, std::vector<std::string>{(data / "brackle.hlp").string()});
}

}  // namespace
