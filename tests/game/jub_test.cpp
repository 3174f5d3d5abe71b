// The settings and scores file: its 399-byte layout down to the leftover byte behind a short
// score, a reader that turns any damaged file into in-range values, and a save that changes
// only those bytes of whatever file it finds, swaps in a whole new file where it may, and
// leaves alone what it must not write.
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

#include "tests/in_child.h"
#include "platform/file.h"
#include "scoring/highscores.h"
#include "scoring/jub.h"
#include "shell/globals.h"

namespace {

namespace fs = std::filesystem;

// The persisted globals as the program starts, taken before any test touches them.
struct Persisted {
    INT check[8];
    INT oldOption, olderOption;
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
const Persisted kBuiltIn = Snapshot();

std::string Slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Spill(const char* path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Name(const char* slot) { return std::string(slot, strnlen(slot, 26)); }
void SetName(char* slot, const std::string& name) {
    std::memset(slot, 0, 26);
    std::memcpy(slot, name.data(), name.size());
}

// What the reader should leave in the persisted globals.
struct State {
    int effects, soundtrack, option;
    std::array<std::string, 4> players;
    std::array<std::string, 10> highNames;
    std::array<int, 10> scores;
};
State BuiltInState() {
    State s{1, 1, 3, {}, {}, {1, 2, 3, 4, 5, 23, 24, 25, 26, 27}};
    for (int p = 0; p < 4; ++p) s.players[p] = Name(kBuiltIn.players[p]);
    for (int h = 0; h < 10; ++h) s.highNames[h] = Name(kBuiltIn.highNames[h]);
    return s;
}
State CurrentState() {
    State s{CheckSt[CS_EFFECTS], CheckSt[CS_SOUNDTRACK], OldOption, {}, {}, {}};
    for (int p = 0; p < 4; ++p) s.players[p] = Name(PlayerName[p]);
    for (int h = 0; h < 10; ++h) s.highNames[h] = Name(HighScoreNames[h]);
    for (int i = 0; i < 10; ++i) s.scores[i] = HighScores[i];
    return s;
}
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
    std::string img(399, '\0');
    img.replace(0, 3, "rsv");
    img[3] = char('0' + s.effects);
    img[4] = char('0' + s.soundtrack);
    img[5] = char('0' + s.option);
    for (int p = 0; p < 4; ++p) img.replace(6 + 26 * p, s.players[p].size(), s.players[p]);
    for (int h = 0; h < 10; ++h) img.replace(110 + 26 * h, s.highNames[h].size(), s.highNames[h]);
    for (int i = 0; i < 10; ++i) {
        std::string text = std::to_string(s.scores[i]);
        img.replace(370 + 3 * i, text.size(), text);
    }
    return img;
}

// A file that differs from the built-in values in every field.
State Base() {
    return {0,
            0,
            4,
            {"Kim", "Dee Marlowe", "Ola", "Tomasz W."},
            {"Hana", "Iggy", "Jules", "Kofi", "Lin", "Mo", "Nell", "Oren", "Pia", "Quinn"},
            {2, 9, 11, 17, 20, 30, 33, 38, 40, 41}};
}

void Apply(const State& s) {
    CheckSt[CS_EFFECTS] = s.effects;
    CheckSt[CS_SOUNDTRACK] = s.soundtrack;
    for (int k = CS_PLAYERS1; k <= CS_PLAYERS4; ++k) CheckSt[k] = k == s.option;
    OldOption = OlderOption = s.option;
    for (int p = 0; p < 4; ++p) SetName(PlayerName[p], s.players[p]);
    for (int h = 0; h < 10; ++h) SetName(HighScoreNames[h], s.highNames[h]);
    std::copy(s.scores.begin(), s.scores.end(), HighScores);
}

// What a save writes for these values: the reserved bytes are NULs.
std::string Saved(const State& s) { return Image(s).replace(0, 3, 3, '\0'); }

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// A replacement that a save wrote and did not rename, left in the working folder.
bool TemporaryLeft() {
    for (const auto& entry : fs::directory_iterator("."))
        if (IsSaveTemporary("start.jub", entry.path().filename()) && !entry.is_directory()) return true;
    return false;
}

// While it lives, files stop growing at bytes: the disk is full. (Captured standard error is
// a file too, so it must leave room for a line.)
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

class JubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameGlobals();
        umask(022);
        home_ = fs::current_path();
        char pattern[] = "/tmp/brackle-jub-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        err_ = dir_.string() + ".stderr";
        fs::current_path(dir_);
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0700);
        fs::current_path(home_);
        fs::remove_all(dir_);
        fs::remove(err_);
        ResetGameGlobals();
    }

    // Runs body in a child process, in the test's folder, with its standard error kept for
    // ChildSaid().
    int InChild(bool asNobody, const std::function<int()>& body) { return ::InChild(body, err_.c_str(), asNobody); }
    std::string ChildSaid() const { return Slurp(err_.c_str()); }

    fs::path home_, dir_;
    std::string err_;
};

// After any read: each field inside its range, and exactly the one option button on.
void ExpectInRange() {
    EXPECT_TRUE(CheckSt[CS_EFFECTS] == 0 || CheckSt[CS_EFFECTS] == 1);
    EXPECT_TRUE(CheckSt[CS_SOUNDTRACK] == 0 || CheckSt[CS_SOUNDTRACK] == 1);
    ASSERT_GE(OldOption, 3);
    ASSERT_LE(OldOption, 6);
    for (int k = CS_PLAYERS1; k <= CS_PLAYERS4; ++k) EXPECT_EQ(CheckSt[k], k == OldOption ? 1 : 0) << "option " << k;
    EXPECT_EQ(OlderOption, OldOption);
    for (int p = 0; p < 4; ++p) EXPECT_NE(std::memchr(PlayerName[p], 0, 26), nullptr) << "player " << p;
    for (int h = 0; h < 10; ++h) EXPECT_NE(std::memchr(HighScoreNames[h], 0, 26), nullptr) << "name " << h;
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(HighScores[i], 0);
        EXPECT_LE(HighScores[i], 99);
    }
}

TEST_F(JubTest, FirstStartWritesTheBuiltInValues) {
    OpenJUB();

    const std::string img = Slurp("start.jub");
    ASSERT_EQ(img.size(), 399u);
    EXPECT_EQ(img.substr(3, 3), "113");
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(img.substr(6 + 26 * p, 26), std::string(kBuiltIn.players[p], 26)) << "player " << p;
    for (int h = 0; h < 10; ++h)
        EXPECT_EQ(img.substr(110 + 26 * h, 26), std::string(kBuiltIn.highNames[h], 26)) << "name " << h;
    // One literal per three-byte field.
    // clang-format off
    const std::string scores("1\0\0" "2\0\0" "3\0\0" "4\0\0" "5\0\0" "23\0" "24\0" "25\0" "26\0" "27", 29);
    // clang-format on
    EXPECT_EQ(img.substr(370), scores);
    EXPECT_FALSE(TemporaryLeft());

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
    // One literal per three-byte field.
    // clang-format off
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
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameGlobals();
        std::copy(c.scores.begin(), c.scores.end(), HighScores);
        SaveJUB();
        const std::string img = Slurp("start.jub");
        ASSERT_EQ(img.size(), 399u);
        EXPECT_EQ(img.substr(370), c.bytes);

        ResetGameGlobals();
        OpenJUB();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(HighScores[i], c.readBack[i]) << "score " << i;
    }
}

// Whole slots go out and come back, bytes behind the NUL included, and a 25-character name
// ends with the NUL in its field's last byte.
TEST_F(JubTest, RoundTrip) {
    const std::string longName(25, 'N');
    CheckSt[CS_EFFECTS] = 0;
    CheckSt[CS_SOUNDTRACK] = 1;
    CheckSt[CS_PLAYERS1] = 0;
    CheckSt[CS_PLAYERS4] = 1;
    OldOption = 6;
    std::memcpy(PlayerName[0], "Lee\0nard Fitzwilliam", 21);  // what a longer name left behind
    SetName(PlayerName[2], longName);
    SetName(HighScoreNames[9], std::string(25, 'z'));
    SetName(HighScoreNames[4],
            "Ren\xE9"
            "e");  // Windows-1252 e acute
    const INT scores[10] = {0, 3, 9, 10, 19, 22, 35, 44, 49, 99};
    std::copy(scores, scores + 10, HighScores);
    const Persisted before = Snapshot();

    SaveJUB();
    const std::string img = Slurp("start.jub");
    ASSERT_EQ(img.size(), 399u);
    EXPECT_EQ(img.substr(3, 3), "016");
    EXPECT_EQ(img.substr(6 + 52, 26), longName + '\0');
    EXPECT_EQ(img.substr(110 + 9 * 26, 26), std::string(25, 'z') + '\0');
    EXPECT_EQ(img[370 + 27], '9');

    ResetGameGlobals();
    OpenJUB();
    EXPECT_EQ(CheckSt[CS_EFFECTS], 0);
    EXPECT_EQ(CheckSt[CS_SOUNDTRACK], 1);
    EXPECT_EQ(OldOption, 6);
    ExpectInRange();
    for (int p = 0; p < 4; ++p) EXPECT_EQ(std::memcmp(PlayerName[p], before.players[p], 26), 0) << "player " << p;
    for (int h = 0; h < 10; ++h) EXPECT_EQ(std::memcmp(HighScoreNames[h], before.highNames[h], 26), 0) << "name " << h;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(HighScores[i], scores[i]) << "score " << i;
}

// Any file yields in-range values: a flag byte that is not a digit reads as 0 and so does a
// score field with no leading digit; an option outside 3 to 6, a digit flag past 1 and a field
// past the end of a short file keep the built-in value.
TEST_F(JubTest, ReadingFiles) {
    const State builtIn = BuiltInState();
    auto put = [](std::string& img, int at, const std::string& bytes) { img.replace(at, bytes.size(), bytes); };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::function<void(State&)> expect;
    };
    const std::vector<Case> cases = {
        {"intact", [](std::string&) {}, [](State&) {}},
        {"effects off, soundtrack on", [](std::string& i) { i[3] = '0', i[4] = '1'; },
         [](State& s) { s.effects = 0, s.soundtrack = 1; }},
        {"three players", [](std::string& i) { i[5] = '5'; }, [](State& s) { s.option = 5; }},
        {"a flag that is not a digit reads as 0, a digit past 1 keeps the flag on",
         [](std::string& i) { i[3] = 'x', i[4] = '7'; }, [](State& s) { s.effects = 0, s.soundtrack = 1; }},
        {"flags that are not digits, over flags that are on", [](std::string& i) { i[3] = '\0', i[4] = ' '; },
         [](State& s) { s.effects = 0, s.soundtrack = 0; }},
        {"option 2", [](std::string& i) { i[5] = '2'; }, [](State& s) { s.option = 3; }},
        {"option 9", [](std::string& i) { i[5] = '9'; }, [](State& s) { s.option = 3; }},
        {"option not a digit", [](std::string& i) { i[5] = 'C'; }, [](State& s) { s.option = 3; }},
        {"empty file", [](std::string& i) { i.clear(); }, [&](State& s) { s = builtIn; }},
        {"file ends after the effects flag", [](std::string& i) { i.resize(4); },
         [&](State& s) { s = builtIn, s.effects = 0; }},
        {"file ends inside the fourth high-score name", [](std::string& i) { i.resize(200); },
         [&](State& s) {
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
        {"score fields with no leading digit read as 0",
         [&](std::string& i) {
             put(i, 370 + 6, std::string("ab\0", 3)), put(i, 370 + 9, std::string(3, '\0'));
             put(i, 370 + 12, std::string(" 7\0", 3));
         },
         [&](State& s) { s.scores[2] = 0, s.scores[3] = 0, s.scores[4] = 0; }},
        {"three-digit score", [&](std::string& i) { put(i, 370 + 3, "512"); }, [](State& s) { s.scores[1] = 99; }},
        {"tenth score not digits", [&](std::string& i) { put(i, 397, "x1"); }, [&](State& s) { s.scores[9] = 0; }},
        {"every byte 0xFF", [](std::string& i) { i.assign(399, '\xFF'); },
         [&](State& s) {
             s = builtIn;
             s.effects = s.soundtrack = 0;
             s.scores.fill(0);
             for (auto& n : s.players) n.assign(25, '\xFF');
             for (auto& n : s.highNames) n.assign(25, '\xFF');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameGlobals();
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

// A save that fails anywhere leaves the old file as it was and no temporary file, keeps the
// values in memory and says so in one line.
TEST_F(JubTest, FailedSaveKeepsTheOldFile) {
    const std::string old = Image(Base());
    Spill("start.jub", old);
    OpenJUB();
    HighScores[0] = 7;
    SetName(PlayerName[0], "Unsaved");

    testing::internal::CaptureStderr();
    {
        DiskFull full(200);  // the file stops growing after 200 of its 399 bytes
        SaveJUB();
    }
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Slurp("start.jub"), old);
    EXPECT_FALSE(TemporaryLeft());
    EXPECT_EQ(HighScores[0], 7);
    EXPECT_STREQ(PlayerName[0], "Unsaved");
    EXPECT_EQ(said.rfind("brackle: ", 0), 0u) << said;
    EXPECT_EQ(Lines(said), 1) << said;
    EXPECT_EQ(said.back(), '\n');
}

// A save that keeps failing is told once, not at every confirmed dialog; after a save has
// worked again, the next failure is news and is told.
TEST_F(JubTest, RepeatedFailuresAreToldOnce) {
    Spill("start.jub", Image(Base()));
    OpenJUB();
    auto linesOfSaves = [](int saves, bool full) {
        testing::internal::CaptureStderr();
        {
            DiskFull limit(full ? 200 : RLIM_INFINITY);
            for (int i = 0; i < saves; ++i) SaveJUB();
        }
        return Lines(testing::internal::GetCapturedStderr());
    };
    EXPECT_EQ(linesOfSaves(3, true), 1);
    EXPECT_EQ(linesOfSaves(1, false), 0);
    EXPECT_EQ(linesOfSaves(2, true), 1);
}

// What interrupted saves left beside the file is never taken for the settings, and the next
// save clears it away: the one name older saves used, a name of the kind saves use now, and
// a link of such a name, which is removed and not followed. A folder of such a name stays.
TEST_F(JubTest, LeftoversOfInterruptedSaves) {
    const std::string stray = std::string("xx") + std::string(100, '9');
    const char* strays[] = {"start.jub.tmp", "start.jub.a8Zk3q.tmp", "start.jub.000000.tmp"};
    auto plant = [&] {
        for (const char* name : strays) Spill(name, stray);
        Spill("victim", "someone else's file");
        fs::create_symlink("victim", "start.jub.Link00.tmp");
        fs::create_directory("start.jub.Folder.tmp");
    };
    auto cleared = [&] {
        for (const char* name :
             {"start.jub.tmp", "start.jub.a8Zk3q.tmp", "start.jub.000000.tmp", "start.jub.Link00.tmp"})
            EXPECT_FALSE(fs::is_symlink(name) || fs::exists(name)) << name;
        EXPECT_EQ(Slurp("victim"), "someone else's file");
        EXPECT_TRUE(fs::is_directory("start.jub.Folder.tmp"));
    };

    Spill("start.jub", Image(Base()));
    plant();
    OpenJUB();
    ExpectSame(Base(), CurrentState());
    SaveJUB();
    EXPECT_EQ(Slurp("start.jub"), Saved(Base()));
    cleared();

    // Without the settings file the strays are still not read: the built-in values are written.
    ResetGameGlobals();
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    plant();
    OpenJUB();
    ExpectSame(BuiltInState(), CurrentState());
    EXPECT_EQ(Slurp("start.jub").size(), 399u);
    cleared();
}

// Two games on one file. Each reads it at its start; when another game has saved entries
// since, the entries this game makes are entered into the table the file holds, so both keep
// theirs, while the options and names are the last save's. A save that fails changes nothing,
// and the one after it enters the entries once.
TEST_F(JubTest, TwoGamesKeepEachOthersHighScores) {
    Spill("start.jub", Image(Base()));
    OpenJUB();
    // The other game: Bea's 10 entered, then its options saved.
    State other = Base();
    other.effects = 1;
    other.highNames = {"Hana", "Iggy", "Bea", "Jules", "Kofi", "Lin", "Mo", "Nell", "Oren", "Pia"};
    other.scores = {2, 9, 10, 11, 17, 20, 30, 33, 38, 40};
    Spill("start.jub", Image(other));

    // This game: Ann ends with 10 and Cy with 39, after Bea saved.
    TotalNumPlayers = 2;
    SetName(PlayerName[0], "Ann");
    SetName(PlayerName[1], "Cy");
    PlayerScore[0][9] = 10;
    PlayerScore[1][9] = 39;
    UpdateHighScores();
    {
        DiskFull full(200);
        testing::internal::CaptureStderr();
        SaveJUB();
        EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1);
    }
    EXPECT_EQ(Slurp("start.jub"), Image(other)) << "a failed save changed the file";
    EXPECT_STREQ(HighScoreNames[3], "Jules") << "a failed save took the other game's table";

    SaveJUB();
    State want = Base();
    want.players = {"Ann", "Cy", "Ola", "Tomasz W."};
    // Cy's 39 was tenth in this game's table; behind Ann's and Bea's 10s it is eleventh.
    want.highNames = {"Hana", "Iggy", "Ann", "Bea", "Jules", "Kofi", "Lin", "Mo", "Nell", "Oren"};
    want.scores = {2, 9, 10, 10, 11, 17, 20, 30, 33, 38};
    EXPECT_EQ(Slurp("start.jub").substr(110), Saved(want).substr(110)) << "the table";
    EXPECT_EQ(Slurp("start.jub").substr(3, 3), "004") << "the options are this game's";
    ExpectSame(want, CurrentState());
    const INT pulsing[10] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(pulsing, pulsing + 10, HighNamesFlag)) << "Ann pulses where she now stands";

    // Saved once: the next save, with the other game's later entry, does not enter Ann again.
    other = want;
    other.highNames = {"Dot", "Hana", "Iggy", "Ann", "Bea", "Jules", "Kofi", "Lin", "Mo", "Nell"};
    other.scores = {1, 2, 9, 10, 10, 11, 17, 20, 30, 33};
    Spill("start.jub", Image(other));
    CheckSt[CS_EFFECTS] = 1;
    SaveJUB();
    other.effects = 1;
    EXPECT_EQ(Slurp("start.jub"), Saved(other));
}

// The values a test saves over a Base() file.
State Changed() {
    State s = Base();
    s.scores[0] = 7;
    s.players[0] = "Saved";
    return s;
}

// Wherever the file is and whatever it is linked to, a save writes the 399 bytes at its start
// and leaves the rest of it alone: its tail, its mode, its links, and any file a planted
// temporary link points at.
TEST_F(JubTest, SavingKeepsWhatTheFileIs) {
    const std::string tail = "--notes the player keeps after the scores--";
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void(const std::string& saved)> check;
    };
    const std::vector<Case> cases = {
        {"a file longer than 399 bytes keeps its tail", [&] { Spill("start.jub", Image(Base()) + tail); },
         [&](const std::string& saved) { EXPECT_EQ(Slurp("start.jub"), saved + tail); }},
        {"the mode of the player's own file stays",
         [&] { Spill("start.jub", Image(Base())), chmod("start.jub", 0604); },
         [&](const std::string& saved) {
             EXPECT_EQ(Slurp("start.jub"), saved);
             struct stat st;
             ASSERT_EQ(stat("start.jub", &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0604u);
         }},
        {"a second hard link sees the save", [&] { Spill("start.jub", Image(Base())), link("start.jub", "copy.jub"); },
         [&](const std::string& saved) {
             EXPECT_EQ(Slurp("start.jub"), saved);
             EXPECT_EQ(Slurp("copy.jub"), saved);
         }},
        {"a link to a file kept elsewhere is written through",
         [&] {
             fs::create_directory("keep");
             Spill("keep/real.jub", Image(Base()) + tail);
             fs::create_symlink("keep/real.jub", "start.jub");
         },
         [&](const std::string& saved) {
             EXPECT_TRUE(fs::is_symlink("start.jub"));
             EXPECT_EQ(Slurp("keep/real.jub"), saved + tail);
         }},
        {"a planted temporary link is never followed",
         [&] {
             Spill("start.jub", Image(Base()));
             Spill("victim", "someone else's file");
             fs::create_symlink("victim", "start.jub.tmp");
         },
         [&](const std::string& saved) {
             EXPECT_EQ(Slurp("victim"), "someone else's file");
             EXPECT_FALSE(fs::is_symlink("start.jub"));
             EXPECT_EQ(Slurp("start.jub"), saved);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.setup();
        ResetGameGlobals();  // each case a run of its own
        Apply(Changed());
        testing::internal::CaptureStderr();
        SaveJUB();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "");
        c.check(Saved(Changed()));
        EXPECT_FALSE(TemporaryLeft());
    }
}

// A folder, a device, a pipe or a link to nothing where the file should be: the game starts
// with the built-in values at once, says so in one line however often it saves afterwards,
// and leaves the thing as it was.
TEST_F(JubTest, SomethingThatIsNoSettingsFile) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const std::vector<Case> cases = {
        {"a folder", [] { fs::create_directory("start.jub"); }, [] { return fs::is_directory("start.jub"); }},
        {"a link to /dev/null", [] { fs::create_symlink("/dev/null", "start.jub"); },
         [] { return fs::is_symlink("start.jub") && fs::read_symlink("start.jub") == "/dev/null"; }},
        {"a pipe", [] { mkfifo("start.jub", 0644); }, [] { return fs::is_fifo("start.jub"); }},
        {"a link to nothing", [] { fs::create_symlink("gone.jub", "start.jub"); },
         [] { return fs::is_symlink("start.jub") && !fs::exists("gone.jub"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.make();
        ResetGameGlobals();
        int status = InChild(false, [] {
            OpenJUB();
            State got = CurrentState(), want = BuiltInState();
            bool builtIn = got.effects == want.effects && got.soundtrack == want.soundtrack &&
                           got.option == want.option && got.players == want.players &&
                           got.highNames == want.highNames && got.scores == want.scores;
            HighScores[0] = 3;  // a new high score, then a confirmed options dialog
            SaveJUB();
            SaveJUB();
            return builtIn ? 0 : 3;
        });
        EXPECT_EQ(status, 0) << "3: not the built-in values; 142: hung";
        const std::string said = ChildSaid();
        EXPECT_EQ(Lines(said), 1) << said;
        EXPECT_EQ(said.rfind("brackle: ", 0), 0u) << said;
        EXPECT_NE(said.find("start.jub"), std::string::npos) << said;
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(TemporaryLeft());
    }
}

// The player as another user than the file's and the folder's owners: a shared score file is
// saved in place, a file the player cannot write is left as it was, and neither's owner nor
// mode changes. Root writes through permission bits, so the save runs as the user nobody.
TEST_F(JubTest, FilesAndFoldersOfOtherUsers) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    constexpr uid_t kRoot = 0, kPlayer = 65534;
    struct Case {
        const char* what;
        uid_t fileOwner;
        mode_t fileMode;
        uid_t folderOwner;
        mode_t folderMode;
        bool saved;
    };
    const Case cases[] = {
        {"a shared file in a folder the player cannot write", kRoot, 0666, kRoot, 0755, true},
        {"the player's own file in a folder it cannot write", kPlayer, 0644, kRoot, 0755, true},
        {"a shared file in a shared sticky folder", kRoot, 0666, kRoot, 01777, true},
        {"the player's own file in its own folder", kPlayer, 0600, kPlayer, 0700, true},
        {"another user's file the player cannot write", kRoot, 0644, kPlayer, 0755, false},
        {"the player's own read-only file", kPlayer, 0444, kPlayer, 0755, false},
    };
    const std::string tail = "--past the scores--";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(".", 0700);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        const std::string old = Image(Base()) + tail;
        Spill("start.jub", old);
        ASSERT_EQ(chown("start.jub", c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod("start.jub", c.fileMode), 0);
        ASSERT_EQ(chown(".", c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(".", c.folderMode), 0);

        // A run of its own: it reads the file first, as every run does.
        int status = InChild(true, [] {
            OpenJUB();
            Apply(Changed());
            SaveJUB();
            return 0;
        });
        EXPECT_EQ(status, 0);
        const std::string said = ChildSaid();
        EXPECT_EQ(Lines(said), c.saved ? 0 : 1) << said;
        EXPECT_EQ(Slurp("start.jub"), c.saved ? Saved(Changed()) + tail : old);
        struct stat st;
        ASSERT_EQ(lstat("start.jub", &st), 0);
        EXPECT_EQ(st.st_uid, c.fileOwner);
        EXPECT_EQ(st.st_gid, gid_t(c.fileOwner));
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        EXPECT_FALSE(TemporaryLeft());
    }
}

}  // namespace
