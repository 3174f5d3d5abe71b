// The settings file reader on any bytes as "start.jub": whatever the file holds, every value
// it leaves in the game is one the game can show and save, and a save of what it read reads
// back the same.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "scoring/jub.h"
#include "scratch.h"
#include "shell/globals.h"

namespace {

// The game installed in the scratch folder, so "start.jub" is the player's file there and
// the reader opens it by its own name, as it does at start.
std::string JubPath() {
    static const std::string path = [] {
        const std::string root = fuzz::ScratchFolder();
        std::filesystem::create_directories(root + "/bin");
        std::filesystem::create_directories(root + "/share/games/brackle");
        SetUpGameFiles(root + "/bin/brackle", (root + "/data").c_str(), nullptr);
        return ResolveGameFile("start.jub", false);
    }();
    return path;
}

void CheckName(const char* slot, const char* what) {
    if (!std::memchr(slot, 0, 26)) fuzz::Fail(what);
}

void CheckRanges() {
    for (int k : {1, 2})
        if (CheckSt[k] != 0 && CheckSt[k] != 1) fuzz::Fail("an effects or soundtrack flag is neither 0 nor 1");
    int options = 0;
    for (int k = 3; k <= 6; ++k) {
        if (CheckSt[k] != 0 && CheckSt[k] != 1) fuzz::Fail("a player option is neither 0 nor 1");
        options += CheckSt[k];
    }
    if (options != 1) fuzz::Fail("not exactly one player option is chosen");
    if (OldOption < 3 || OldOption > 6 || CheckSt[OldOption] != 1) fuzz::Fail("OldOption is not the chosen option");
    if (OlderOption != OldOption) fuzz::Fail("OlderOption differs from OldOption after reading");
    for (int p = 0; p < 5; ++p) CheckName(PlayerName[p], "a player name has no NUL within 26 bytes");
    for (int h = 0; h < 11; ++h) CheckName(HighScoreNames[h], "a high-score name has no NUL within 26 bytes");
    for (int i = 0; i < 10; ++i)
        if (HighScores[i] < 0 || HighScores[i] > 99) fuzz::Fail("a high score is outside 0..99");
}

struct Read {
    INT check[8];
    INT option;
    char players[5][26];
    char highNames[11][26];
    INT scores[11];
    bool operator==(const Read&) const = default;
};
// Names are compared up to their NUL: the bytes behind it are not the player's.
Read Take() {
    Read r{};
    std::memcpy(r.check, CheckSt, sizeof CheckSt);
    r.option = OldOption;
    for (int p = 0; p < 5; ++p) std::strncpy(r.players[p], PlayerName[p], 26);
    for (int h = 0; h < 11; ++h) std::strncpy(r.highNames[h], HighScoreNames[h], 26);
    std::memcpy(r.scores, HighScores, sizeof HighScores);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = JubPath();
    fuzz::WriteWhole(path, data, size);
    ResetGameGlobals();
    OpenJUB();
    CheckRanges();

    // What the game saves from this is a file it reads back to the same settings and scores.
    const Read first = Take();
    SaveJUB();
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || st.st_size < 399) fuzz::Fail("the save left no whole file");
    ResetGameGlobals();
    OpenJUB();
    CheckRanges();
    if (!(Take() == first)) fuzz::Fail("the saved file reads back differently");
    return 0;
}
