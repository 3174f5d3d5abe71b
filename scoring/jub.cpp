// The settings and scores file: a fixed 399-byte image of text fields, read once and
// rewritten whole whenever options, names or the high-score table are confirmed.
#include "jub.h"

#include <algorithm>
#include <cstring>

#include "../platform/file.h"
#include "../shell/globals.h"

namespace {

const char JubName[] = "start.jub";

constexpr int JubSize = 399;  // the tenth score field lost its third byte
constexpr int EffectsAt = 3, SoundtrackAt = 4, OptionAt = 5;
constexpr int NamesAt = 6, HighNamesAt = 110, ScoresAt = 370;
constexpr int Slot = 26;
constexpr int MaxScore = 99;

// First character of the decimal text of a value, as the flags and the option are stored.
char FirstDigit(int v) {
    if (v < 0) return '-';
    while (v >= 10) v /= 10;
    return char('0' + v);
}

// Decimal text of v, NUL-terminated, into the 4-byte scratch field; longer text is cut to
// three characters. Only the bytes the text needs are touched.
void ScoreText(int v, char* scratch) {
    char text[8];
    int n = 0;
    bool negative = v < 0;
    unsigned u = negative ? unsigned(-v) : unsigned(v);
    do {
        text[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative) text[n++] = '-';
    int len = std::min(n, 3);
    for (int k = 0; k < len; ++k) scratch[k] = text[n - 1 - k];
    scratch[len] = 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A flag is the value of its digit, 0 for a byte that is not one; a digit past 1 leaves the
// value in memory (the built-in one at start-up).
void ReadFlag(const char* IniData, int area, int at, INT& flag) {
    char c = IniData[at];
    int value = IsDigit(c) ? c - '0' : 0;
    if (at < area && value <= 1) flag = INT(value);
    else if (flag != 0 && flag != 1) flag = 1;
}

// Set while OpenJUB writes the built-in values, which is what the player then plays with.
bool Starting = false;
// The player has been told that "start.jub" cannot hold the settings; once a run is enough.
bool ToldNotAFile = false;
// The player has been told that saving failed: a full disk or a locked folder fails every save
// alike, so it is said again only after a save has worked in between.
bool ToldFailed = false;

// A name slot counts only when the file holds all 26 bytes; one without a NUL keeps 25 characters.
void ReadName(const char* IniData, int area, int at, char* name) {
    if (at + Slot > area) return;
    std::copy_n(IniData + at, Slot, name);
    if (std::find(name, name + Slot, '\0') == name + Slot) name[Slot - 1] = 0;
}

// The high-score table of an image: names and scores that the image holds whole; the rest
// keep the values they have.
void ReadTable(const char* IniData, int area, char (*names)[Slot], INT* scores) {
    for (int h = 0; h < 10; ++h) ReadName(IniData, area, HighNamesAt + Slot * h, names[h]);
    for (int i = 0; i < 10; ++i) {
        int at = ScoresAt + 3 * i;
        int width = std::min(3, JubSize - at);
        if (at + width > area) continue;
        int value = 0, digits = 0;
        for (; digits < width && IsDigit(IniData[at + digits]); ++digits)
            value = value * 10 + (IniData[at + digits] - '0');
        // A field that starts with no digit reads as 0; a three-digit one is held to 99.
        scores[i] = INT(std::min(value, MaxScore));
    }
}

bool SameEntry(const char* name, INT score, const char* otherName, INT otherScore) {
    return score == otherScore && std::strncmp(name, otherName, Slot) == 0;
}

// The table a save writes, made while the file is the saving game's alone.
struct Table {
    char names[10][Slot];
    INT scores[10];
    INT flags[10];
};
Table Proposed;

// This game's table laid over the one in the file: when another game has saved entries since
// this one last read or wrote the file, the entries this game has made since then are entered
// into the file's table by the rule of the end of a game, so both games keep theirs. Options
// and names stay the last save's.
void MergeTable(const char* current, UINT got) {
    std::memcpy(Proposed.names, HighScoreNames, sizeof Proposed.names);
    std::memcpy(Proposed.scores, HighScores, sizeof Proposed.scores);
    std::memcpy(Proposed.flags, HighNamesFlag, sizeof Proposed.flags);
    if (!FileScoresKnown || !current) return;
    Table file;
    std::memcpy(file.names, FileScoreNames, sizeof file.names);
    std::memcpy(file.scores, FileScores, sizeof file.scores);
    ReadTable(current, int(std::min<UINT>(got, JubSize)), file.names, file.scores);
    if (std::memcmp(file.names, FileScoreNames, sizeof file.names) == 0 &&
        std::memcmp(file.scores, FileScores, sizeof file.scores) == 0)
        return;  // nobody else has saved: this game's table stands as it is

    // This game's new entries: those the table it last saw in the file does not hold.
    bool seen[10] = {}, added[10] = {};
    for (int i = 0; i < 10; ++i) {
        added[i] = true;
        for (int j = 0; j < 10 && added[i]; ++j)
            if (!seen[j] && SameEntry(HighScoreNames[i], HighScores[i], FileScoreNames[j], FileScores[j]))
                seen[j] = true, added[i] = false;
    }
    // Entered from the bottom up, each in front of the first entry it does not beat, so they
    // keep their order among themselves and stand before equal totals of the other game.
    std::memset(file.flags, 0, sizeof file.flags);
    for (int i = 9; i >= 0; --i) {
        if (!added[i]) continue;
        int k = 0;
        while (k < 10 && HighScores[i] > file.scores[k]) ++k;
        if (k == 10) continue;
        for (int m = 9; m > k; --m) {
            std::memcpy(file.names[m], file.names[m - 1], Slot);
            file.scores[m] = file.scores[m - 1];
        }
        // Copied as a string, as at the end of a game: behind the NUL the slot keeps what it held.
        const size_t length = strnlen(HighScoreNames[i], Slot - 1);
        std::memcpy(file.names[k], HighScoreNames[i], length);
        file.names[k][length] = 0;
        file.scores[k] = HighScores[i];
    }
    // The last game's names pulse where they now stand.
    for (int i = 0; i < 10; ++i) {
        if (HighNamesFlag[i] != 1) continue;
        for (int k = 0; k < 10; ++k)
            if (!file.flags[k] && SameEntry(HighScoreNames[i], HighScores[i], file.names[k], file.scores[k])) {
                file.flags[k] = 1;
                break;
            }
    }
    Proposed = file;
}

// The image a save writes: this game's options and names, and the merged table. It is made in
// a 400-byte buffer, as the tenth score's field has room for three bytes there; the file gets 399.
void MakeImage(const char* current, UINT got, char* image) {
    char IniData[400] = {};
    IniData[EffectsAt] = FirstDigit(CheckSt[CS_EFFECTS]);
    IniData[SoundtrackAt] = FirstDigit(CheckSt[CS_SOUNDTRACK]);
    IniData[OptionAt] = FirstDigit(OldOption);
    for (int p = 0; p < 4; ++p) std::copy_n(PlayerName[p], Slot, IniData + NamesAt + Slot * p);

    MergeTable(current, got);
    for (int h = 0; h < 10; ++h) std::copy_n(Proposed.names[h], Slot, IniData + HighNamesAt + Slot * h);
    // The scratch field is never cleared, so a short score leaves the previous one's tail behind.
    char scratch[4] = {};
    for (int i = 0; i < 10; ++i) {
        ScoreText(Proposed.scores[i], scratch);
        std::copy_n(scratch, 3, IniData + ScoresAt + 3 * i);
    }
    std::memcpy(image, IniData, JubSize);
}

// What the file holds now, as this game knows it.
void RememberFileTable() {
    std::memcpy(FileScoreNames, HighScoreNames, sizeof FileScoreNames);
    std::memcpy(FileScores, HighScores, sizeof FileScores);
    FileScoresKnown = 1;
}

}  // namespace

void OpenJUB() {
    char IniData[400] = {};
    ToldNotAFile = ToldFailed = false;  // a run reads the file once, first
    // No other game saves the file while it is read, so no half-written save is read.
    HFILE hJub = _lopen(JubName, OF_READ | OF_SHARE_DENY_WRITE);
    if (hJub == HFILE_ERROR) {
        Starting = true;
        SaveJUB();
        Starting = false;
        return;
    }
    _llseek(hJub, 0, 0);
    UINT got = _lread(hJub, IniData, JubSize);
    _lclose(hJub);
    // Only the bytes the file really held are read; what lies past them keeps its value.
    int area = got == UINT(-1) ? 0 : int(std::min<UINT>(got, JubSize));

    ReadFlag(IniData, area, EffectsAt, CheckSt[CS_EFFECTS]);
    ReadFlag(IniData, area, SoundtrackAt, CheckSt[CS_SOUNDTRACK]);

    // The option is stored as the digit of its CheckSt slot.
    char option = IniData[OptionAt];
    if (OptionAt < area && option >= '0' + CS_PLAYERS1 && option <= '0' + CS_PLAYERS4) OldOption = INT(option - '0');
    else if (OldOption < CS_PLAYERS1 || OldOption > CS_PLAYERS4) OldOption = CS_PLAYERS1;
    for (int k = CS_PLAYERS1; k <= CS_PLAYERS4; ++k) CheckSt[k] = 0;
    CheckSt[OldOption] = 1;
    OlderOption = OldOption;

    for (int p = 0; p < 4; ++p) ReadName(IniData, area, NamesAt + Slot * p, PlayerName[p]);
    ReadTable(IniData, area, HighScoreNames, HighScores);
    RememberFileTable();
}

void SaveJUB() {
    if (OldOption >= CS_PLAYERS1 && OldOption <= CS_PLAYERS4) CheckSt[OldOption] = 1;

    // The file may be longer, shared, or linked elsewhere: only these 399 bytes are ours to change.
    // The built-in values written at start are there again at the next start if they are lost.
    const WriteResult saved = WriteFileSafely(JubName, JubSize, MakeImage, !Starting);
    if (saved == WriteResult::Written) {
        // The table now is the one in the file, other games' new entries included.
        std::memcpy(HighScoreNames, Proposed.names, sizeof Proposed.names);
        std::memcpy(HighScores, Proposed.scores, sizeof Proposed.scores);
        std::memcpy(HighNamesFlag, Proposed.flags, sizeof Proposed.flags);
        RememberFileTable();
    }
    switch (saved) {
        case WriteResult::Written: ToldFailed = false; break;
        case WriteResult::Failed:
            if (!ToldFailed)
                ReportProblem("could not save start.jub; the settings and scores are kept for this run only");
            ToldFailed = true;
            break;
        case WriteResult::NotAFile:
            if (!ToldNotAFile)
                ReportProblem(
                    Starting ? "start.jub is not a settings file; playing with the built-in settings and scores, "
                               "which are not saved"
                             : "start.jub is not a settings file; the settings and scores are kept for this run only");
            ToldNotAFile = true;
            break;
    }
}
