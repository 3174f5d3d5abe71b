// The settings and scores file: its 399-byte layout down to the leftover byte behind a short
// score, a reader that turns any damaged file into in-range values, and a save that never
// leaves a half-written file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file.h"
#include "scoring/jub.h"
#include "shell/globals.h"

namespace {

namespace fs = std::filesystem;

// The persisted globals as the program starts, taken before any test touches them.
struct Persisted {
    // Snapshot() and ResetGlobals() copy with the sizes of the globals, so these arrays must keep
    // the globals' dimensions; a smaller one would be overrun.
    INT check[8];
    INT oldOption, olderOption;
    // One row more than the file stores: it holds four player names, ten high-score names and ten
    // scores.
    char players[5][26];
    char highNames[11][26];
    INT scores[11];
};
Persisted Snapshot() {
    Persisted p;
    std::memcpy(p.check, CheckSt, sizeof CheckSt);
    p.oldOption = OldOption;
    p.olderOption = OlderOption;
    std::memcpy(p.players, PlayerName, sizeof PlayerName);
    std::memcpy(p.highNames, HighScoreNames, sizeof HighScoreNames);
    std::memcpy(p.scores, HighScores, sizeof HighScores);
    return p;
}
// Filled during static initialisation, before main runs a test. This needs the globals to have
// constant initialisers, because the order of run-time initialisation between source files is not
// fixed.
const Persisted kBuiltIn = Snapshot();

// The reverse of Snapshot(). A field added to Persisted must be copied in both, or its value leaks
// from one test into the next.
void ResetGlobals() {
    std::memcpy(CheckSt, kBuiltIn.check, sizeof CheckSt);
    OldOption = kBuiltIn.oldOption;
    OlderOption = kBuiltIn.olderOption;
    std::memcpy(PlayerName, kBuiltIn.players, sizeof PlayerName);
    std::memcpy(HighScoreNames, kBuiltIn.highNames, sizeof HighScoreNames);
    std::memcpy(HighScores, kBuiltIn.scores, sizeof HighScores);
}

// A file that cannot be opened reads as an empty string, so the size checks of the callers also
// catch a missing file.
std::string Slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void Spill(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// The bound of 26 keeps a slot without a NUL from being read past its end; such a slot gives 26
// characters and fails to match an expected name of 25.
std::string Name(const char* slot) { return std::string(slot, strnlen(slot, 26)); }
// Takes at most 25 characters, so that the slot's last byte stays NUL. Clearing first removes what
// a longer name left behind.
void SetName(char* slot, const std::string& name) {
    std::memset(slot, 0, 26);
    std::memcpy(slot, name.data(), name.size());
}

// What the reader should leave in the persisted globals.
struct State {
    // The values of CheckSt[1], CheckSt[2] and OldOption; option runs from 3 to 6.
    int effects, soundtrack, option;
    std::array<std::string, 4> players;
    std::array<std::string, 10> highNames;
    std::array<int, 10> scores;
};
// Flags, option and scores are written out as numbers, so a changed start value shows as a
// mismatch; the names follow kBuiltIn.
State BuiltInState() {
    State s{1, 1, 3, {}, {}, {1, 2, 3, 4, 5, 23, 24, 25, 26, 27}};
    for (int p = 0; p < 4; ++p) s.players[p] = Name(kBuiltIn.players[p]);
    for (int h = 0; h < 10; ++h) s.highNames[h] = Name(kBuiltIn.highNames[h]);
    return s;
}
// CheckSt[3] to CheckSt[6] and OlderOption are left out, as they must follow OldOption;
// ExpectInRange() checks that they do.
State CurrentState() {
    State s{CheckSt[1], CheckSt[2], OldOption, {}, {}, {}};
    for (int p = 0; p < 4; ++p) s.players[p] = Name(PlayerName[p]);
    for (int h = 0; h < 10; ++h) s.highNames[h] = Name(HighScoreNames[h]);
    for (int i = 0; i < 10; ++i) s.scores[i] = HighScores[i];
    return s;
}
// Names are compared up to their NUL here. Tests that care about the bytes behind it compare whole
// slots themselves.
void ExpectSame(const State& want, const State& got) {
    EXPECT_EQ(want.effects, got.effects);
    EXPECT_EQ(want.soundtrack, got.soundtrack);
    EXPECT_EQ(want.option, got.option);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(want.players[p], got.players[p]) << "player " << p;
    for (int h = 0; h < 10; ++h) EXPECT_EQ(want.highNames[h], got.highNames[h]) << "high-score name " << h;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(want.scores[i], got.scores[i]) << "score " << i;
}

// A file image made by hand from the layout, so the reader is not checked against the writer.
std::string Image(const State& s) {
    // The NUL fill pads the short fields. The size is 6 + 4 * 26 + 10 * 26 + 29 = 399: three
    // leading bytes with three digits, the player names, the high-score names and the scores.
    std::string img(399, '\0');
    // The reader takes nothing from these three bytes, and a save writes NULs there, so any text
    // shows whether they are left alone.
    img.replace(0, 3, "rsv");
    img[3] = char('0' + s.effects);
    img[4] = char('0' + s.soundtrack);
    img[5] = char('0' + s.option);
    // Each replace swaps equal lengths, so later offsets do not move. Player 3 starts at 6 + 78 =
    // 84 and its field ends at 110, where the high-score names begin.
    for (int p = 0; p < 4; ++p) img.replace(6 + 26 * p, s.players[p].size(), s.players[p]);
    for (int h = 0; h < 10; ++h) img.replace(110 + 26 * h, s.highNames[h].size(), s.highNames[h]);
    for (int i = 0; i < 10; ++i) {
        std::string text = std::to_string(s.scores[i]);
        // The tenth score starts at 397 and has just two bytes; a three-digit number there would
        // stretch the image to 400 bytes.
        img.replace(370 + 3 * i, text.size(), text);
    }
    return img;
}

// A file that differs from the built-in values in every field.
State Base() {
    // Because no value equals the built-in one, a field the reader skipped cannot pass for one it
    // read.
    return {0,
            0,
            4,
            {"Kim", "Dee Marlowe", "Ola", "Tomasz W."},
            {"Hana", "Iggy", "Jules", "Kofi", "Lin", "Mo", "Nell", "Oren", "Pia", "Quinn"},
            {2, 9, 11, 17, 20, 30, 33, 38, 40, 41}};
}

// OpenJUB() and SaveJUB() use the relative name start.jub, so each test works inside its own new
// folder and starts from the built-in globals.
class JubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        home_ = fs::current_path();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/brackle-jub-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    void TearDown() override {
        // A test that stopped while the folder was read-only would otherwise leave files that
        // cannot be deleted.
        chmod(dir_.c_str(), 0700);
        // Step out first, or the process would be left in a folder that no longer exists.
        fs::current_path(home_);
        fs::remove_all(dir_);
        ResetGlobals();
    }
    fs::path home_, dir_;
};

// After any read: each field inside its range, and exactly the one option button on.
void ExpectInRange() {
    EXPECT_TRUE(CheckSt[1] == 0 || CheckSt[1] == 1);
    EXPECT_TRUE(CheckSt[2] == 0 || CheckSt[2] == 1);
    // A failed ASSERT leaves this helper alone; the calling test carries on.
    ASSERT_GE(OldOption, 3);
    ASSERT_LE(OldOption, 6);
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(CheckSt[k], k == OldOption ? 1 : 0) << "option " << k;
    EXPECT_EQ(OlderOption, OldOption);
    // A NUL somewhere in the 26 bytes means that string functions stop inside the slot.
    for (int p = 0; p < 4; ++p) EXPECT_NE(std::memchr(PlayerName[p], 0, 26), nullptr) << "player " << p;
    for (int h = 0; h < 10; ++h) EXPECT_NE(std::memchr(HighScoreNames[h], 0, 26), nullptr) << "name " << h;
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(HighScores[i], 0);
        EXPECT_LE(HighScores[i], 99);
    }
}

// The folder is empty, so OpenJUB() finds no settings, keeps the values in memory and creates the
// file itself.
TEST_F(JubTest, FirstStartWritesTheBuiltInValues) {
    OpenJUB();

    const std::string img = Slurp("start.jub");
    ASSERT_EQ(img.size(), 399u);
    EXPECT_EQ(img.substr(3, 3), "113");
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(img.substr(6 + 26 * p, 26), std::string(kBuiltIn.players[p], 26)) << "player " << p;
    for (int h = 0; h < 10; ++h)
        EXPECT_EQ(img.substr(110 + 26 * h, 26), std::string(kBuiltIn.highNames[h], 26)) << "name " << h;
    // The literals are split because a digit right after \0 would be read as part of an octal
    // escape. The length 29, nine fields of three bytes and one of two, is given because the
    // string would otherwise end at the first NUL.
    const std::string scores("1\0\0" "2\0\0" "3\0\0" "4\0\0" "5\0\0" "23\0" "24\0" "25\0" "26\0" "27", 29);
    EXPECT_EQ(img.substr(370), scores);
    EXPECT_FALSE(fs::exists("start.jub.tmp"));

    ExpectSame(BuiltInState(), CurrentState());
    ExpectInRange();
}

// Score fields as written, and as read back. The scratch field keeps the tail of a longer
// score, so a one-digit score that follows "100" is stored as "5", NUL, "0".
TEST_F(JubTest, ScoreFields) {
    struct Case {
        const char* what;
        std::array<INT, 10> scores;
        std::string bytes;  // offsets 370..398
        std::array<int, 10> readBack;
    };
    // In the second case 9 follows 42: "9" and its NUL cover the "42", and the third byte is still
    // the NUL that ended it, so the field is "9", NUL, NUL. After 123, though, 6 keeps the "3".
    // Reading stops at the NUL, and 100 and 123 come back as 99. In the last case 456 is cut to
    // "45" and reads as 45.
    const Case cases[] = {
        {"five everywhere", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         std::string("5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0\0" "5\0", 29),
         {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
        {"leftover bytes", {100, 5, 7, 42, 9, 0, 99, 123, 6, 5},
         std::string("100" "5\0" "0" "7\0" "0" "42\0" "9\0\0" "0\0\0" "99\0" "123" "6\0" "3" "5\0", 29),
         {99, 5, 7, 42, 9, 0, 99, 99, 6, 5}},
        {"tenth field has two bytes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 456},
         std::string("1\0\0" "2\0\0" "3\0\0" "4\0\0" "5\0\0" "6\0\0" "7\0\0" "8\0\0" "9\0\0" "45", 29),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGlobals();
        std::copy(c.scores.begin(), c.scores.end(), HighScores);
        SaveJUB();
        const std::string img = Slurp("start.jub");
        ASSERT_EQ(img.size(), 399u);
        EXPECT_EQ(img.substr(370), c.bytes);

        // Clears the saved scores from memory, so the values checked below must have come from the
        // file.
        ResetGlobals();
        OpenJUB();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(HighScores[i], c.readBack[i]) << "score " << i;
    }
}

// Whole slots go out and come back, bytes behind the NUL included, and a 25-character name
// ends with the NUL in its field's last byte.
TEST_F(JubTest, RoundTrip) {
    const std::string longName(25, 'N');
    // The option buttons and OldOption are set to agree, with button 6 alone on, as the game's
    // state requires.
    CheckSt[1] = 0;
    CheckSt[2] = 1;
    CheckSt[3] = 0;
    CheckSt[6] = 1;
    OldOption = 6;
    // The 21 bytes are "Lee", a NUL, the 16 characters behind it and the literal's own NUL.
    std::memcpy(PlayerName[0], "Lee\0nard Fitzwilliam", 21);  // what a longer name left behind
    SetName(PlayerName[2], longName);
    SetName(HighScoreNames[9], std::string(25, 'z'));
    // Split so that the second e is not taken as a further digit of the hex escape.
    SetName(HighScoreNames[4], "Ren\xE9" "e");  // Windows-1252 e acute
    const INT scores[10] = {0, 3, 9, 10, 19, 22, 35, 44, 49, 99};
    std::copy(scores, scores + 10, HighScores);
    // Taken after the changes, as the record of what must come back once the globals are reset.
    const Persisted before = Snapshot();

    SaveJUB();
    const std::string img = Slurp("start.jub");
    ASSERT_EQ(img.size(), 399u);
    EXPECT_EQ(img.substr(3, 3), "016");
    EXPECT_EQ(img.substr(6 + 52, 26), longName + '\0');
    EXPECT_EQ(img.substr(110 + 9 * 26, 26), std::string(25, 'z') + '\0');
    EXPECT_EQ(img[370 + 27], '9');

    ResetGlobals();
    OpenJUB();
    EXPECT_EQ(CheckSt[1], 0);
    EXPECT_EQ(CheckSt[2], 1);
    EXPECT_EQ(OldOption, 6);
    ExpectInRange();
    // memcmp over the whole slot also compares the bytes behind the NUL, which a string comparison
    // would miss.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(std::memcmp(PlayerName[p], before.players[p], 26), 0) << "player " << p;
    for (int h = 0; h < 10; ++h)
        EXPECT_EQ(std::memcmp(HighScoreNames[h], before.highNames[h], 26), 0) << "name " << h;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(HighScores[i], scores[i]) << "score " << i;
}

// Any file yields in-range values: each valid field is taken, each bad or missing one keeps
// the built-in value.
TEST_F(JubTest, ReadingFiles) {
    const State builtIn = BuiltInState();
    // Overwrites in place, so the image keeps its length and the other fields their offsets.
    auto put = [](std::string& img, int at, const std::string& bytes) { img.replace(at, bytes.size(), bytes); };
    struct Case {
        const char* what;
        // damage edits a good image, and expect makes the matching change to Base(), which leads
        // to the state the reader should give.
        std::function<void(std::string&)> damage;
        std::function<void(State&)> expect;
    };
    // Offsets follow the layout: 370 + 3 is the second score, 370 + 6 the third, 370 + 12 the
    // fifth and 397 the tenth. A file of 398 bytes has one byte of the tenth score, and an
    // incomplete field counts as missing. A leading space makes a score invalid, as in " 7".
    const std::vector<Case> cases = {
        {"intact", [](std::string&) {}, [](State&) {}},
        {"effects off, soundtrack on", [](std::string& i) { i[3] = '0', i[4] = '1'; },
         [](State& s) { s.effects = 0, s.soundtrack = 1; }},
        {"three players", [](std::string& i) { i[5] = '5'; }, [](State& s) { s.option = 5; }},
        {"flags neither 0 nor 1", [](std::string& i) { i[3] = 'x', i[4] = '7'; },
         [](State& s) { s.effects = 1, s.soundtrack = 1; }},
        {"option 2", [](std::string& i) { i[5] = '2'; }, [](State& s) { s.option = 3; }},
        {"option 9", [](std::string& i) { i[5] = '9'; }, [](State& s) { s.option = 3; }},
        {"option not a digit", [](std::string& i) { i[5] = 'C'; }, [](State& s) { s.option = 3; }},
        {"empty file", [](std::string& i) { i.clear(); }, [&](State& s) { s = builtIn; }},
        {"file ends after the effects flag", [](std::string& i) { i.resize(4); },
         [&](State& s) { s = builtIn, s.effects = 0; }},
        {"file ends inside the fourth high-score name", [](std::string& i) { i.resize(200); },
         [&](State& s) {
             // The fourth name takes bytes 188 to 213, so a file of 200 bytes cuts it. It is
             // dropped although "Kofi" itself lies before the cut.
             for (int h = 3; h < 10; ++h) s.highNames[h] = builtIn.highNames[h];
             s.scores = builtIn.scores;
         }},
        {"file ends inside the tenth score", [](std::string& i) { i.resize(398); },
         [&](State& s) { s.scores[9] = builtIn.scores[9]; }},
        {"file longer than 399 bytes", [](std::string& i) { i += std::string(100, '7'); }, [](State&) {}},
        {"player name without a NUL", [&](std::string& i) { put(i, 6 + 26, std::string(26, 'Q')); },
         [](State& s) { s.players[1] = std::string(25, 'Q'); }},
        {"last high-score name without a NUL", [&](std::string& i) { put(i, 110 + 9 * 26, std::string(26, 'Z')); },
         [](State& s) { s.highNames[9] = std::string(25, 'Z'); }},
        {"score fields not digits",
         [&](std::string& i) { put(i, 370 + 6, std::string("ab\0", 3)), put(i, 370 + 12, std::string(" 7\0", 3)); },
         [&](State& s) { s.scores[2] = builtIn.scores[2], s.scores[4] = builtIn.scores[4]; }},
        {"three-digit score", [&](std::string& i) { put(i, 370 + 3, "512"); }, [](State& s) { s.scores[1] = 99; }},
        {"tenth score not digits", [&](std::string& i) { put(i, 397, "x1"); },
         [&](State& s) { s.scores[9] = builtIn.scores[9]; }},
        {"every byte 0xFF", [](std::string& i) { i.assign(399, '\xFF'); },
         [&](State& s) {
             // No flag, option or score is valid here, but a name may hold any byte: 25 are kept
             // and the last becomes the NUL.
             s = builtIn;
             for (auto& n : s.players) n.assign(25, '\xFF');
             for (auto& n : s.highNames) n.assign(25, '\xFF');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a value left by the case before could hide a field that was not handled.
        ResetGlobals();
        std::string img = Image(Base());
        c.damage(img);
        Spill("start.jub", img);
        State want = Base();
        c.expect(want);

        OpenJUB();
        ExpectSame(want, CurrentState());
        ExpectInRange();
        EXPECT_EQ(Slurp("start.jub"), img) << "reading must not rewrite the file";
    }
}

// A save that fails anywhere leaves the old file as it was, keeps the values in memory and
// says so in one line.
TEST_F(JubTest, FailedSaveKeepsTheOldFile) {
    // before sets up the obstacle just ahead of the save, and after removes it again.
    struct Case {
        const char* what;
        std::function<void()> before, after;
        bool oldFileIsFolder = false;
    };
    // Shared by the two disk-full lambdas, one storing the old limit here and the other putting it
    // back, so it must outlive the cases.
    rlimit limit{};
    std::vector<Case> cases = {
        {"temporary name taken by a folder", [] { fs::create_directory("start.jub.tmp"); },
         [] { fs::remove_all("start.jub.tmp"); }},
        {"disk full in mid-write",
         [&] {
             // By default this signal ends the process when a write passes the limit; ignored, the
             // write fails with an error that SaveJUB() can report.
             signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &limit);
             // Just the soft limit is lowered. The hard limit stays, so an ordinary user may raise
             // the soft one again afterwards.
             rlimit small = limit;
             small.rlim_cur = 200;  // the file stops growing after 200 of its 399 bytes
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &limit);
             signal(SIGXFSZ, SIG_DFL);
         }},
        {"settings name taken by a folder", [] { fs::remove("start.jub"), fs::create_directory("start.jub"); },
         [] {}, true},
    };
    // Root writes through permission bits, so the read-only folder only bites for other users.
    if (geteuid() != 0)
        cases.push_back({"read-only folder", [] { chmod(".", 0500); }, [] { chmod(".", 0700); }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGlobals();
        // remove_all rather than remove, since a case may have left a folder with something in it
        // under this name.
        fs::remove_all("start.jub");
        fs::remove_all("start.jub.tmp");
        const std::string old = Image(Base());
        Spill("start.jub", old);
        // The file holds 2 and "Kim" in these places, so values reloaded from it would be noticed.
        HighScores[0] = 7;
        SetName(PlayerName[0], "Unsaved");

        c.before();
        testing::internal::CaptureStderr();
        SaveJUB();
        const std::string said = testing::internal::GetCapturedStderr();
        // Undone before the checks, so that the files are read and failures reported under normal
        // limits and permissions.
        c.after();

        if (c.oldFileIsFolder)
            EXPECT_TRUE(fs::is_directory("start.jub"));
        else
            EXPECT_EQ(Slurp("start.jub"), old);
        EXPECT_EQ(HighScores[0], 7);
        EXPECT_STREQ(PlayerName[0], "Unsaved");
        // rfind from position 0 can match just at the start, so this tests for the prefix.
        EXPECT_EQ(said.rfind("brackle: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.back(), '\n');
    }
}

// The temporary file of an interrupted save is never taken for the settings.
TEST_F(JubTest, LeftoverTemporaryFileIsIgnored) {
    // 102 bytes that neither match the settings file nor have its length.
    const std::string stray = std::string("xx") + std::string(100, '9');

    Spill("start.jub", Image(Base()));
    Spill("start.jub.tmp", stray);
    OpenJUB();
    ExpectSame(Base(), CurrentState());
    SaveJUB();
    // The saved file equals the image but for the three leading bytes, now NUL. Base()'s scores
    // never have fewer digits than the one before, so no leftover digit appears.
    EXPECT_EQ(Slurp("start.jub"), Image(Base()).replace(0, 3, 3, '\0'));
    EXPECT_FALSE(fs::exists("start.jub.tmp"));

    // Without the settings file the stray one is still not read: the built-in values are written.
    ResetGlobals();
    // Now just the stray file remains, which must count as a first start.
    fs::remove("start.jub");
    Spill("start.jub.tmp", stray);
    OpenJUB();
    ExpectSame(BuiltInState(), CurrentState());
    EXPECT_EQ(Slurp("start.jub").size(), 399u);
    EXPECT_FALSE(fs::exists("start.jub.tmp"));
}

}  // namespace
