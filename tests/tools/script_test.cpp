// The headless driver's named commands: each reaches the control, dial press or menu item it
// names through the window manager's own routing, and a wrong line is an error with its number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "tests/headless_fixture.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/globals.h"
#include "tools/headless/script.h"

namespace {

namespace fs = std::filesystem;

struct Press {
    HWND window;
    int x, y;  // in it
    bool operator==(const Press&) const = default;
};
std::vector<Press> gPresses;
std::vector<WPARAM> gCommands;  // that reach the main window
constexpr UINT kEndOfQueue = 0x0400;

LRESULT Recorder(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) gPresses.push_back({hWnd, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
    if (message == WM_COMMAND) gCommands.push_back(wParam);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The game's main window and dialogs from their templates, every window recording what reaches it.
class ScriptTest : public HeadlessTest<> {
protected:
    void SetUp() override {
        for (const char* name : {"BrackleClass", "OptionsDlgClass", "EndGameClass", "HighScoreDlgClass", "Button",
                                 "Check", "Option", "Generic"}) {
            WNDCLASS wc;
            wc.lpfnWndProc = Recorder;
            wc.lpszClassName = name;
            RegisterClass(&wc);
        }
        hMain = CreateDialog(nullptr, "BrackleClass", nullptr, nullptr);
        gPresses.clear();
        gCommands.clear();
    }

    // One step of the script, and the program handling the input it gave; false at its end.
    bool Step() {
        if (!script->Step()) return false;
        PostMessage(hMain, kEndOfQueue, 0, 0);
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0) && !(m.hwnd == hMain && m.message == kEndOfQueue)) DispatchMessage(&m);
        return true;
    }
    // file: where the script stands, for its calls.
    void Start(const std::string& text, const fs::path& file = {}) {
        lines.str(text);
        lines.clear();
        errors.clear();
        script = std::make_unique<Script>(
            lines, backend, [] { return std::string(); }, [this](const std::string& why) { errors.push_back(why); },
            file);
    }
    // Steps to the script's end; how many handed input over.
    int RunToEnd() {
        int steps = 0;
        while (steps < 100 && Step()) ++steps;
        return steps;
    }

    HWND hMain = nullptr;
    std::istringstream lines;
    std::unique_ptr<Script> script;
    std::vector<std::string> errors;
};

TEST_F(ScriptTest, AButtonIsClickedAtTheCentreOfItsControlInTheWindowThatTakesInput) {
    struct Case {
        std::vector<const char*> dialogs;  // opened in turn, each by the one before
        const char* line;
        int id, x, y;  // the control and the point in it
    };
    const std::vector<Case> cases = {
        {{}, "button New", CMD_NEWGAME, 60, 16},
        {{}, "button exit", CMD_EXIT, 60, 16},
        {{}, "button Up", CMD_POWERUP, 15, 17},
        {{}, "button DOWN", CMD_POWERDOWN, 15, 17},
        {{}, "button Putt", CMD_PUTT, 24, 24},
        {{}, "button Dial", CMD_DIAL, 24, 22},
        {{"OptionsDlg"}, "button Cancel", IDC_CANCEL, 40, 16},
        {{"OptionsDlg"}, "button Effects", IDC_EFFECTS, 41, 8},
        {{"OptionsDlg"}, "button Soundtrack", IDC_SOUNDTRACK, 56, 8},
        {{"OptionsDlg"}, "button Players3", IDC_PLAYERS3, 8, 8},
        // The table is placed in the end-game card it covers: its own OK takes the click.
        {{"EndGameProc", "HighDlg"}, "button OK", IDC_OK, 40, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text;
        for (size_t i = 0; i < c.dialogs.size(); ++i) text += "wait 0\n";
        Start(text + c.line + "\n");
        std::vector<HWND> open;
        for (const char* d : c.dialogs) {
            open.push_back(CreateDialog(nullptr, d, open.empty() ? hMain : open.back(), nullptr));
            ASSERT_TRUE(Step()) << "the driver looks while " << d << " is on top";
        }
        gPresses.clear();
        ASSERT_TRUE(Step());
        const HWND control = GetDlgItem(open.empty() ? hMain : open.back(), c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(gPresses, (std::vector<Press>{{control, c.x, c.y}}));
        EXPECT_TRUE(errors.empty());
        for (auto it = open.rbegin(); it != open.rend(); ++it) DestroyWindow(*it);
    }
}

TEST_F(ScriptTest, PowerClicksAsOftenAsThePowerWasAwayFromItAtTheStart) {
    struct Case {
        int from;
        const char* line;
        int id;
        size_t clicks;
    };
    const Case cases[] = {
        {2, "power 5", CMD_POWERUP, 3},
        {13, "power 1", CMD_POWERDOWN, 12},
        {4, "power 4", CMD_POWERUP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PowerMeter = c.from;  // no window here changes it: the clicks are counted once
        Start(std::string(c.line) + "\n");
        gPresses.clear();
        while (Step()) {
        }
        const Press up{GetDlgItem(hMain, c.id), 15, 17};
        EXPECT_EQ(gPresses, std::vector<Press>(c.clicks, up));
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(ScriptTest, AnAimPressesTheDialWhereTheGameReadsThatAimOrIsAnError) {
    const HWND dial = GetDlgItem(hMain, CMD_DIAL);
    int reached = 0;
    for (int degrees = 0; degrees < 360; ++degrees) {
        SCOPED_TRACE(degrees);
        Start("aim " + std::to_string(degrees) + "\n");
        gPresses.clear();
        if (!Step()) {
            EXPECT_EQ(errors.size(), 1u);
            continue;
        }
        ++reached;
        ASSERT_EQ(gPresses.size(), 1u);
        EXPECT_EQ(gPresses[0].window, dial);
        EXPECT_EQ(LedFromPress(gPresses[0].x, gPresses[0].y), degrees);
    }
    // Of the 360, the dial's 48 x 44 pixels give all but 16 (0 and 90 among them).
    EXPECT_EQ(reached, 344);
}

TEST_F(ScriptTest, AMenuItemByItsTextOrItsNumber) {
    const std::pair<const char*, WPARAM> cases[] = {
        {"menu New", CMD_NEWGAME},     {"menu high scores", CMD_HIGHSCORES},
        {"menu Options", CMD_OPTIONS}, {"menu Exit", CMD_EXIT},
        {"menu Index", CMD_HELP},      {"menu Rules", CMD_RULES},
        {"menu Tolvane", CMD_TOLVANE}, {"menu About", CMD_ABOUT},
        {"menu 1002", CMD_OPTIONS},
    };
    for (const auto& [line, id] : cases) {
        SCOPED_TRACE(line);
        Start(std::string(line) + "\n");
        gCommands.clear();
        ASSERT_TRUE(Step());
        EXPECT_EQ(gCommands, std::vector<WPARAM>{id});
    }
}

// What xdotool plays on the real window: the same session in raw clicks and menu ids (a
// power already reached gives none).
TEST_F(ScriptTest, TheRawFormHasTheClicksTheNamesGave) {
    PowerMeter = 3;
    Start(
        "# hole 1\nbutton New\npower 3\npower 5\naim 359\nbutton Putt\nwait 10\nmenu High Scores\n"
        "key Return\nstate\n");
    std::ostringstream raw;
    script->WriteRawTo(raw);
    while (Step()) {
    }
    EXPECT_EQ(raw.str(),
              "click 60 16\nclick 233 363\nclick 233 363\nclick 364 382\nclick 444 382\nwait 10\nmenu 998\n"
              "key Return\nstate\n");
}

TEST_F(ScriptTest, AWrongLineIsAnErrorWithItsNumberAndEndsTheScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"button", "expected a control's name"},
        {"button Up Down", "expected a control's name"},
        {"button Nope", "no such control in BrackleClass"},
        {"button OK", "no such control in BrackleClass"},  // no dialog is open
        {"button Players3", "no such control in BrackleClass"},
        {"power", "expected a power from 1 to 13"},
        {"power 0", "expected a power from 1 to 13"},
        {"power 14", "expected a power from 1 to 13"},
        {"aim", "expected degrees"},
        {"aim north", "expected degrees"},
        {"aim 90", "no press of the dial aims there"},  // straight below reads 89
        {"aim 0", "no press of the dial aims there"},
        {"aim 360", "no press of the dial aims there"},
        {"aim -1", "no press of the dial aims there"},
        {"menu", "expected a menu item"},
        {"menu New Game", "no such menu item"},
        {"menu Game", "no such menu item"},  // a popup, not an item
        {"putt", "unknown command"},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        Start(std::string("# a comment\n\nwait 0\n") + line + "\nwait 0\n");
        gPresses.clear();
        gCommands.clear();
        EXPECT_TRUE(Step());
        EXPECT_FALSE(Step()) << "the script ends at the wrong line";
        EXPECT_EQ(errors, std::vector<std::string>{std::string("line 4: ") + why + ": " + line});
        EXPECT_TRUE(gPresses.empty());
        EXPECT_TRUE(gCommands.empty());
    }
}

// A folder of script files for the calls, gone with the test.
class ScriptFolder {
public:
    ScriptFolder() {
        char pattern[] = "/tmp/brackle-script-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~ScriptFolder() {
        if (!path_.empty()) fs::remove_all(path_);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A called file's lines run where the call stands, as if pasted there: no step of its own, no
// line in the raw form. Each file is found beside the file that calls it.
TEST_F(ScriptTest, ACallRunsTheFilesLinesInItsPlaceFoundBesideTheFileThatCalls) {
    ScriptFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    dir.Write("openings/new.inc", "# New, then what a file beside this one holds\nmenu New\ncall more/options.inc\n");
    dir.Write("openings/more/options.inc", "\nmenu Options\n");
    dir.Write("more/options.inc", "menu Exit\n");  // beside the script, not beside the file that calls it
    const std::string text = "call openings/new.inc\nmenu About\ncall openings/more/options.inc\nmenu 998\n";
    Start(text, dir.Write("game.script", text));
    std::ostringstream raw;
    script->WriteRawTo(raw);

    EXPECT_EQ(RunToEnd(), 5);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_EQ(gCommands, (std::vector<WPARAM>{CMD_NEWGAME, CMD_OPTIONS, CMD_ABOUT, CMD_OPTIONS, CMD_HIGHSCORES}));
    EXPECT_EQ(raw.str(), "menu 1001\nmenu 1002\nmenu 999\nmenu 1002\nmenu 998\n");
}

TEST_F(ScriptTest, ACallOfNoFileACycleOrCallsTooDeepAreErrorsAtTheCallWithTheWayThere) {
    ScriptFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    fs::create_directories(dir.Path() / "folder");
    dir.Write("bad.inc", "wait 0\nputt\n");
    dir.Write("gone.inc", "wait 0\ncall nowhere.inc\n");
    dir.Write("loop1.inc", "call loop2.inc\n");
    dir.Write("loop2.inc", "# and back\ncall loop1.inc\n");
    // Sixteen files deep is allowed; the sixteenth may not call a seventeenth.
    std::string deep = "line 2";
    for (int i = 1; i <= 16; ++i) {
        const std::string name = std::to_string(i) + ".inc";
        dir.Write("deep/" + name, "call " + std::to_string(i + 1) + ".inc\n");
        deep += ": " + (i == 1 ? "deep/" + name : name) + " line 1";
    }
    const std::pair<const char*, std::string> cases[] = {
        {"call", "line 2: expected a file name: call"},
        {"call nowhere.inc", "line 2: cannot read nowhere.inc: call nowhere.inc"},
        {"call folder", "line 2: cannot read folder: call folder"},
        {"call bad.inc", "line 2: bad.inc line 2: unknown command: putt"},
        {"call gone.inc", "line 2: gone.inc line 2: cannot read nowhere.inc: call nowhere.inc"},
        {"call loop1.inc",
         "line 2: loop1.inc line 1: loop2.inc line 2: a call cycle: loop1.inc > loop2.inc > loop1.inc: call loop1.inc"},
        {"call game.script", "line 2: a call cycle: game.script > game.script: call game.script"},
        {"call deep/1.inc", deep + ": calls nested deeper than 16: call 17.inc"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        const std::string text = std::string("wait 0\n") + line + "\nwait 0\n";
        Start(text, dir.Write("game.script", text));
        RunToEnd();
        EXPECT_EQ(errors, std::vector<std::string>{error});
    }
}

}  // namespace
