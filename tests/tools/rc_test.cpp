// The resources compiled into the program: look-ups, the bytes of every picture and
// sound, the window and dialog layouts, the menu, and the compiler's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/resource_data.h"
#include "resources/ids.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty vector rather than
// an error, so a caller that needs the file must check for that itself.
std::vector<uint8_t> Slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Reads a little-endian 32-bit number one byte at a time, so p needs no alignment: 24 08 00 00
// gives 0x824. The top byte is widened to unsigned before the shift, because as a plain int a byte
// of 0x80 or more would be shifted into the sign.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

TEST(Resources, LookUpsIgnoreCaseAndKeepTypesApart) {
    struct Case {
        const char* query;
        int type;
        const char* found;  // null: not there
    };
    // The absent cases include a name that exists only under another type (Hole4bmp as RT_RCDATA),
    // one cut a letter short and one a letter too long. The found ones compare with the record's
    // own spelling, not the query's.
    const Case cases[] = {
        {"hole4BMP", RT_BITMAP, "Hole4bmp"}, {"TAVLOBMP15", RT_BITMAP, "Tavlobmp15"}, {"puttsnd", RT_RCDATA, "PuttSnd"},
        {"TELE", RT_RCDATA, "tele"},         {"bRACKLEiCON", ResIcon, "BrackleIcon"}, {"Hole4bmp", RT_RCDATA, nullptr},
        {"Intro", RT_BITMAP, nullptr},       {"Hole4bm", RT_BITMAP, nullptr},         {"Hole4bmpx", RT_BITMAP, nullptr},
        {"Tavlobmp6", RT_BITMAP, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const ResourceRec* r = FindResourceRec(c.query, c.type);
        // Only FindResourceRec may be asked for a missing name, as it answers null. FindResource
        // ends the process instead, which the next test relies on.
        if (!c.found) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->name, c.found);
        // Compares addresses, not contents: the handle FindResource gives out must be the table's
        // own record.
        EXPECT_EQ(FindResource(nullptr, c.query, c.type), r);
    }
    // A name matches whole, never by its start.
    ASSERT_NE(FindDialogTemplate("highscoredlg"), nullptr);
    EXPECT_STREQ(FindDialogTemplate("highscoredlg")->name, "HighScoreDlg");
    ASSERT_NE(FindDialogTemplate("HIGHDLG"), nullptr);
    EXPECT_STREQ(FindDialogTemplate("HIGHDLG")->name, "HighDlg");
    EXPECT_EQ(FindDialogTemplate("HighScore"), nullptr);
    ASSERT_NE(FindMenuTemplate("bracklemenu"), nullptr);
    EXPECT_STREQ(FindMenuTemplate("bracklemenu")->name, "BrackleMenu");
    // BrackleClass exists, but as a dialog template; menus are looked up on their own.
    EXPECT_EQ(FindMenuTemplate("BrackleClass"), nullptr);
}

TEST(Resources, MissingResourceStopsTheProgramNamingIt) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not take the other tests
    // down. It wants status 1 and the missing name in what was written to stderr.
    EXPECT_EXIT(FindResource(nullptr, "Hole7bmp", RT_BITMAP), testing::ExitedWithCode(1), "Hole7bmp");
}

// Every byte of every resource against its file: a slip in the compiler's escaping
// would garble pictures somewhere in the middle.
TEST(Resources, EveryResourceHoldsItsFileBytes) {
    // The total is fixed here because the loop below checks only what is in the table and would
    // not notice a resource that had dropped out. Adding or removing one means changing this sum.
    ASSERT_EQ(kResourceCount, 86 + 9 + 1);
    for (int i = 0; i < kResourceCount; ++i) {
        const ResourceRec& r = kResources[i];
        SCOPED_TRACE(r.name);
        // The file name is built from the record's own spelling, so on a case-sensitive file
        // system the two must agree in case. The paths are relative: the tests have to run from
        // the folder that holds resources/.
        fs::path path = r.type == RT_BITMAP   ? fs::path("resources/bitmaps") / (std::string(r.name) + ".bmp")
                        : r.type == RT_RCDATA ? fs::path("resources/sounds") / (std::string(r.name) + ".wav")
                                              : fs::path("resources/icons") / (std::string(r.name) + ".ico");
        std::vector<uint8_t> file = Slurp(path);
        // Must come before the size check: for a bitmap whose file is missing, file.size() - skip
        // would be 0 - 14 and wrap to a huge unsigned number.
        ASSERT_FALSE(file.empty()) << path;
        // A .bmp file opens with a 14-byte file header that a bitmap resource leaves out; sounds
        // and icons are kept whole.
        size_t skip = r.type == RT_BITMAP ? 14 : 0;
        ASSERT_EQ(r.size, file.size() - skip);
        EXPECT_EQ(std::memcmp(r.data, file.data() + skip, r.size), 0);
    }
}

// The loader takes the pixels right after a 40-byte header and the colour table.
TEST(Resources, BitmapStartsAtItsInfoHeader) {
    struct Case {
        const char* name;
        int w, h, bits;
    };
    const Case cases[] = {{"Hole4bmp", 152, 221, 8},
                          {"Ball", 5, 5, 4},
                          {"Script3", 10, 11, 4},
                          {"Tavlobmp15", 164, 38, 8},
                          {"Monitorltbmp", 2, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRSRC res = FindResource(nullptr, c.name, RT_BITMAP);
        HGLOBAL loaded = LoadResource(nullptr, res);
        const uint8_t* p = static_cast<const uint8_t*>(LockResource(loaded));
        ASSERT_NE(p, nullptr);
        BITMAPINFOHEADER h;
        // Copied out rather than read through a cast pointer, since the resource is plain bytes
        // with no promise of alignment.
        std::memcpy(&h, p, sizeof h);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.w);
        EXPECT_EQ(h.biHeight, c.h);
        EXPECT_EQ(h.biBitCount, c.bits);
        // Each row of pixels is padded to a multiple of four bytes. Ball is 5 pixels of 4 bits:
        // (20 + 31) / 32 * 4 = 4 bytes a row.
        size_t stride = (size_t(c.w) * c.bits + 31) / 32 * 4;
        // Header, a full colour table of four bytes a colour, then uncompressed rows, with nothing
        // after them. For Ball that is 40 + 4 * 16 + 4 * 5 = 124 bytes. A picture saved with a
        // shortened colour table or with compression would fail here.
        EXPECT_EQ(SizeofResource(nullptr, res), 40 + 4u * (1u << c.bits) + stride * c.h);
        FreeResource(loaded);
    }
}

TEST(Resources, LoadsAreCountedAndMemoryBlocksBehave) {
    // The count belongs to the whole process, so the test measures the change from here and does
    // not expect to start at zero.
    int before = OutstandingResourceLoads();
    HRSRC res = FindResource(nullptr, "Wall", RT_RCDATA);
    HGLOBAL h = LoadResource(nullptr, res);
    EXPECT_EQ(OutstandingResourceLoads(), before + 1);
    const uint8_t* wave = static_cast<const uint8_t*>(LockResource(h));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(std::memcmp(wave, "RIFF", 4), 0);
    // The length in a RIFF header leaves out the tag and the length field itself, eight bytes
    // together.
    EXPECT_EQ(U32(wave + 4) + 8, SizeofResource(nullptr, res));
    // As in Windows, FALSE from FreeResource means success.
    EXPECT_EQ(FreeResource(h), FALSE);
    EXPECT_EQ(OutstandingResourceLoads(), before);

    // A palette record of 256 entries, as the picture loader asks for it.
    const DWORD bytes = 4 + 256 * 4;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    ASSERT_NE(mem, nullptr);
    auto* pal = static_cast<uint8_t*>(GlobalLock(mem));
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(std::count(pal, pal + bytes, 0), long(bytes));
    // GlobalUnlock returns FALSE once the last lock is released. GlobalFree returns null on
    // success and the handle itself on failure, which is how the second free below shows that the
    // block is no longer known.
    EXPECT_EQ(GlobalUnlock(mem), FALSE);
    EXPECT_EQ(GlobalFree(mem), nullptr);
    EXPECT_EQ(GlobalFree(mem), mem) << "a freed block is gone";
}

// One expected control. Its place and size are in whatever unit the caller's scale leads to:
// pixels for the main window, dialog units for the dialogs.
struct Control {
    int id;
    const char* cls;
    int x, y, cx, cy;
    DWORD style;
};

// Owner-drawn, so the program paints the button's face itself. The game's own control classes use
// kChild, which is the same without that bit.
constexpr DWORD kPush = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE | WS_CHILD;
constexpr DWORD kChild = WS_TABSTOP | WS_VISIBLE | WS_CHILD;
constexpr DWORD kPanel = WS_POPUP | WS_VISIBLE;

// Compares by position in the list, so the order of the controls in the template counts too. The
// template's numbers are multiplied, not the wanted ones divided, so an odd pixel value cannot
// pass by rounding: the putt button at 420 must be stored as 210.
void ExpectControls(const DialogTemplateRec& d, const std::vector<Control>& want, int scale) {
    // Stops before the loop could index past the template's items. A fatal failure leaves only
    // this function; the calling test carries on.
    ASSERT_EQ(d.itemCount, int(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const DialogItemRec& it = d.items[i];
        const Control& c = want[i];
        SCOPED_TRACE(testing::Message() << "control " << c.id);
        EXPECT_EQ(it.id, c.id);
        EXPECT_STREQ(it.className, c.cls);
        EXPECT_EQ(it.x * scale, c.x);
        EXPECT_EQ(it.y * scale, c.y);
        EXPECT_EQ(it.cx * scale, c.cx);
        EXPECT_EQ(it.cy * scale, c.cy);
        EXPECT_EQ(it.style, c.style);
    }
}

// The pictures are drawn for these exact pixel places at 2 pixels per dialog unit.
TEST(Templates, MainWindowIsLaidOutInPixels) {
    const DialogTemplateRec* d = FindDialogTemplate("BrackleClass");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cx * 2, 480);
    EXPECT_EQ(d->cy * 2, 428);
    // The window's place is compared as stored, in template units; only its size and its controls
    // are converted to pixels.
    EXPECT_EQ(d->x, 18);
    EXPECT_EQ(d->y, 18);
    // Without WS_THICKFRAME the user cannot resize the window, which the fixed pixel layout
    // depends on.
    EXPECT_EQ(d->style, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_STREQ(d->caption, "Brackle 1.0");
    EXPECT_STREQ(d->className, "BrackleClass");
    EXPECT_STREQ(d->menuName, "BrackleMenu");
    ExpectControls(*d,
                   {{CMD_NEWGAME, "Button", 0, 0, 120, 32, kPush},
                    {CMD_OPTIONS, "Button", 120, 0, 120, 32, kPush},
                    {CMD_HELP, "Button", 240, 0, 120, 32, kPush},
                    {CMD_EXIT, "Button", 360, 0, 120, 32, kPush},
                    {CMD_POWERUP, "Button", 218, 346, 30, 34, kPush},
                    {CMD_POWERDOWN, "Button", 218, 384, 30, 34, kPush},
                    {CMD_PUTT, "Button", 420, 358, 48, 48, kPush},
                    {CMD_DIAL, "Generic", 364, 360, 48, 44, kChild}},
                   2);
}

TEST(Templates, DialogsHaveTheirPlacesAndControls) {
    struct Case {
        const char* name;
        const char* cls;
        int x, y, cx, cy;
        std::vector<Control> controls;  // dialog units
    };
    const Control ok112 = {IDC_OK, "Button", 51, 112, 40, 16, kPush};
    const Control ok111 = {IDC_OK, "Button", 51, 111, 40, 16, kPush};
    // HighDlg and HighScoreDlg share class, size and controls. Only the place tells them apart,
    // 0,0 against 92,29, so a look-up that mixed them up shows in x and y.
    const std::vector<Case> cases = {
        {"NewGameDlg",
         "NewGameDlgClass",
         92,
         29,
         142,
         133,
         {{IDC_NAME, "Edit", 52, 13, 73, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP},
          {IDC_OK, "Button", 51, 41, 40, 16, kPush}}},
        {"OptionsDlg",
         "OptionsDlgClass",
         92,
         29,
         142,
         133,
         {{IDC_OK, "Button", 10, 59, 40, 16, kPush},
          {IDC_CANCEL, "Button", 92, 59, 40, 16, kPush},
          {IDC_EFFECTS, "Check", 10, 14, 41, 8, kChild},
          {IDC_SOUNDTRACK, "Check", 10, 38, 56, 8, kChild},
          {IDC_PLAYERS1, "Option", 83, 34, 8, 8, kChild},
          {IDC_PLAYERS2, "Option", 96, 34, 8, 8, kChild},
          {IDC_PLAYERS3, "Option", 109, 34, 8, 8, kChild},
          {IDC_PLAYERS4, "Option", 122, 34, 8, 8, kChild}}},
        {"AbtDlgProc", "AbtDlgClass", 92, 29, 142, 133, {ok112}},
        {"EndGameProc", "EndGameClass", 92, 29, 142, 133, {ok112}},
        {"HighDlg", "HighScoreDlgClass", 0, 0, 142, 133, {ok111}},
        {"HighScoreDlg", "HighScoreDlgClass", 92, 29, 142, 133, {ok111}},
    };
    // The one extra is the main window's template, BrackleClass, which has its own test above.
    EXPECT_EQ(kDialogCount, int(cases.size()) + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogTemplateRec* d = FindDialogTemplate(c.name);
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->className, c.cls);
        EXPECT_EQ(d->x, c.x);
        EXPECT_EQ(d->y, c.y);
        EXPECT_EQ(d->cx, c.cx);
        EXPECT_EQ(d->cy, c.cy);
        EXPECT_EQ(d->style, kPanel);
        EXPECT_STREQ(d->caption, "");
        EXPECT_STREQ(d->menuName, "");
        ExpectControls(*d, c.controls, 1);
    }
}

TEST(Templates, MenuHasItsTwoPopupsInOrder) {
    const MenuTemplateRec* m = FindMenuTemplate("BrackleMenu");
    ASSERT_NE(m, nullptr);
    struct Item {
        const char* text;  // null: separator
        int id;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> want = {
        {"&Game",
         {{"&New", CMD_NEWGAME}, {"&High Scores", CMD_HIGHSCORES}, {"&Options", CMD_OPTIONS}, {"E&xit", CMD_EXIT}}},
        {"&Help",
         {{"&Index", CMD_HELP},
          {"&Rules", CMD_RULES},
          {"&Tolvane", CMD_TOLVANE},
          {nullptr, 0},
          {"&About...", CMD_ABOUT}}},
    };
    ASSERT_EQ(m->itemCount, int(want.size()));
    for (size_t p = 0; p < want.size(); ++p) {
        const MenuItemRec& pop = m->items[p];
        SCOPED_TRACE(want[p].first);
        EXPECT_STREQ(pop.text, want[p].first);
        // A popup carries no command, so its id is 0 and its items hang from the popup pointer.
        // For the items below it is the other way round: a null popup, and an id unless the item
        // is a separator.
        EXPECT_EQ(pop.id, 0);
        ASSERT_NE(pop.popup, nullptr);
        ASSERT_EQ(pop.popupCount, int(want[p].second.size()));
        for (size_t i = 0; i < want[p].second.size(); ++i) {
            const MenuItemRec& it = pop.popup[i];
            const Item& w = want[p].second[i];
            SCOPED_TRACE(i);
            // A separator is marked by a null text, not an empty one.
            if (w.text) EXPECT_STREQ(it.text, w.text);
            else EXPECT_EQ(it.text, nullptr);
            EXPECT_EQ(it.id, w.id);
            EXPECT_FALSE(it.grayed);
            EXPECT_EQ(it.popup, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------------
// The compiler itself, run on small scripts.

fs::path CompilerPath() {
    // The environment wins over the path built in, and that over the folder of the running test. A
    // variable that is set but empty still counts as set, and SetUp then reports the compiler as
    // not found.
    if (const char* env = std::getenv("BRACKLE_RC")) return env;
#ifdef BRACKLE_RC_PATH
    return BRACKLE_RC_PATH;
#else
    // Built beside the tests.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The bare name is looked for in the current folder by SetUp's check, not along PATH.
    return ec ? fs::path("brackle-rc") : self.parent_path() / "brackle-rc";
#endif
}

// Gives each test a scratch folder of its own holding a picture, a text file posing as one and a
// header, and runs the compiler on scripts written there.
class Compiler : public testing::Test {
protected:
    void SetUp() override {
        rc_ = CompilerPath();
        // A fatal failure in SetUp makes gtest skip the test body, so no script is run without a
        // compiler.
        ASSERT_TRUE(fs::exists(rc_)) << rc_ << " not found; set BRACKLE_RC";
        dir_ = fs::temp_directory_path() / ("brackle-rc-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "pics");
        fs::copy_file("resources/bitmaps/Ball.bmp", dir_ / "pics/Ball.bmp");
        std::ofstream(dir_ / "pics/not.bmp") << "plain text, not a picture";
        std::ofstream(dir_ / "ids.h") << "// the ids\n#pragma once\n#define CMD_NEW 1001 // menu\n"
                                         "#define ID_HEX 0x3F1\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the compiler; returns its exit status (0 = success) and what it said.
    int Run(const std::string& script, std::string* said) {
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the compiler starts. Each run overwrites the script of the last one.
        std::ofstream(dir_ / "test.rc", std::ios::binary) << script;
        // The compiler runs in the tests' own folder, not in dir_, so the script's relative names
        // must be resolved beside the script. The quotes keep paths with spaces whole.
        std::string cmd = "\"" + rc_.string() + "\" \"" + (dir_ / "test.rc").string() + "\" \"" +
                          (dir_ / "out.cpp").string() + "\" 2> \"" + (dir_ / "said.txt").string() + "\"";
        // On Linux this is a wait status, where exit code 1 arrives as 256, so compare it with
        // zero only.
        int status = std::system(cmd.c_str());
        std::vector<uint8_t> text = Slurp(dir_ / "said.txt");
        *said = std::string(text.begin(), text.end());
        return status;
    }

    fs::path rc_, dir_;
};

TEST_F(Compiler, RejectsAMalformedLineNamingIt) {
    const std::string good =
        "#include \"ids.h\" // a comment\n"
        "Ball BITMAP \"pics/Ball.bmp\"\n"
        "Menu1 MENU\n"
        "BEGIN\n"
        "    POPUP \"&Game\"\n"
        "    BEGIN\n"
        "        MENUITEM \"&New\", CMD_NEW\n"
        "        MENUITEM SEPARATOR\n"
        "    END\n"
        "END\n"
        "Dlg DIALOG 1, 2, 30, 40\n"
        "STYLE WS_POPUP | WS_VISIBLE\n"
        "CLASS \"DlgClass\"\n"
        "BEGIN\n"
        "    CONTROL \"OK\", ID_HEX, \"Button\", BS_OWNERDRAW | WS_CHILD | 0x10, 5, 6, 7, 8\n"
        "END\n";
    std::string said;
    ASSERT_EQ(Run(good, &said), 0) << said;
    std::vector<uint8_t> out = Slurp(dir_ / "out.cpp");
    const std::string made(out.begin(), out.end());
    // The flags are combined into one number: BS_OWNERDRAW 0xb, WS_CHILD 0x40000000 and the bare
    // 0x10 make 0x4000001b.
    EXPECT_NE(made.find("0x4000001bu"), std::string::npos) << "style flags";
    EXPECT_NE(made.find("{\"&New\", 1001, "), std::string::npos) << "a name from the header";
    // ID_HEX is 0x3F1 in the header, 3 * 256 + 15 * 16 + 1 = 1009.
    EXPECT_NE(made.find("\"OK\", 1009, "), std::string::npos) << "a hexadecimal name";

    struct Case {
        const char* what;
        std::string from, to;  // a line of the good script and its broken form
        int line;
    };
    const Case cases[] = {
        {"unknown resource kind", "Ball BITMAP", "Ball PICTURE", 2},
        {"missing file", "pics/Ball.bmp", "pics/Gone.bmp", 2},
        {"not a picture", "pics/Ball.bmp", "pics/not.bmp", 2},
        {"string not closed", "\"&New\", CMD_NEW", "\"&New, CMD_NEW", 7},
        {"missing command id", "\"&New\", CMD_NEW", "\"&New\",", 7},
        {"stray word after an item", "CMD_NEW\n", "CMD_NEW GREYED\n", 7},
        {"name not defined", "CMD_NEW\n", "CMD_NEXT\n", 7},
        {"name not defined in a control", "ID_HEX,", "IDHEX,", 15},
        {"missing header", "ids.h", "gone.h", 1},
        {"unknown directive", "#include", "#import", 1},
        {"header name not quoted", "\"ids.h\"", "<ids.h>", 1},
        {"dialog size short", "1, 2, 30, 40", "1, 2, 30", 11},
        {"unknown style", "WS_POPUP |", "WS_POPUP | WS_THICKFRAME |", 12},
        {"missing comma", "\"Button\", BS_OWNERDRAW", "\"Button\" BS_OWNERDRAW", 15},
        {"control short", "5, 6, 7, 8", "5, 6, 7", 15},
        {"stray character", "0x10,", "0x10 ;", 15},
        {"dialog not ended", "    CONTROL", "    CONTRL", 15},
        {"extra text after a statement", "\"pics/Ball.bmp\"", "\"pics/Ball.bmp\" 3", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        // Only the first match is replaced, so the text to break must occur first on the line
        // meant. No replacement adds or drops a line break, which keeps the numbers true.
        size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, c.from.size(), c.to);
        EXPECT_NE(Run(bad, &said), 0);
        EXPECT_NE(said.find("test.rc:" + std::to_string(c.line) + ":"), std::string::npos) << said;
    }
    // Cuts the END that closes the dialog. The script then stops after the CONTROL, and the error
    // must name that last line with text, 15.
    std::string unended = good.substr(0, good.rfind("END"));
    EXPECT_NE(Run(unended, &said), 0);
    EXPECT_NE(said.find("test.rc:15:"), std::string::npos) << said;

    // A fault in the header is reported at its own line.
    const std::pair<const char*, const char*> headers[] = {
        {"#define CMD_NEW 1001\n#define BAD one\n", "not a number"},
        {"#define CMD_NEW 1001\n#define CMD_NEW 1002\n", "defined twice"},
        {"#define CMD_NEW 1001\nBall BITMAP \"pics/Ball.bmp\"\n", "only #define lines"},
    };
    for (const auto& [header, why] : headers) {
        SCOPED_TRACE(why);
        // Replaces the header the good script needs, so these cases have to stay after all the
        // others in this test. Each has a sound first line and its fault on the second.
        std::ofstream(dir_ / "ids.h") << header;
        EXPECT_NE(Run(good, &said), 0);
        EXPECT_NE(said.find("ids.h:2: error: "), std::string::npos) << said;
        EXPECT_NE(said.find(why), std::string::npos) << said;
    }
}

}  // namespace
