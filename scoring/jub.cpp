// The settings and scores file: a fixed 399-byte image of text fields, read once and
// rewritten whole whenever options, names or the high-score table are confirmed.
#include "jub.h"

#include <algorithm>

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

}  // namespace

void OpenJUB() {
    char IniData[400] = {};
    ToldNotAFile = ToldFailed = false;  // a run reads the file once, first
    HFILE hJub = _lopen(JubName, OF_READ);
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
    for (int h = 0; h < 10; ++h) ReadName(IniData, area, HighNamesAt + Slot * h, HighScoreNames[h]);

    for (int i = 0; i < 10; ++i) {
        int at = ScoresAt + 3 * i;
        int width = std::min(3, JubSize - at);
        if (at + width > area) continue;
        int value = 0, digits = 0;
        for (; digits < width && IsDigit(IniData[at + digits]); ++digits)
            value = value * 10 + (IniData[at + digits] - '0');
        // A field that starts with no digit reads as 0; a three-digit one is held to 99.
        HighScores[i] = INT(std::min(value, MaxScore));
    }
}

void SaveJUB() {
    char IniData[400] = {};
    IniData[EffectsAt] = FirstDigit(CheckSt[CS_EFFECTS]);
    IniData[SoundtrackAt] = FirstDigit(CheckSt[CS_SOUNDTRACK]);
    IniData[OptionAt] = FirstDigit(OldOption);
    if (OldOption >= CS_PLAYERS1 && OldOption <= CS_PLAYERS4) CheckSt[OldOption] = 1;

    for (int p = 0; p < 4; ++p) std::copy_n(PlayerName[p], Slot, IniData + NamesAt + Slot * p);
    for (int h = 0; h < 10; ++h) std::copy_n(HighScoreNames[h], Slot, IniData + HighNamesAt + Slot * h);

    // The scratch field is never cleared, so a short score leaves the previous one's tail behind.
    char scratch[4] = {};
    for (int i = 0; i < 10; ++i) {
        ScoreText(HighScores[i], scratch);
        std::copy_n(scratch, 3, IniData + ScoresAt + 3 * i);
    }

    // The file may be longer, shared, or linked elsewhere: only these 399 bytes are ours to change.
    // The built-in values written at start are there again at the next start if they are lost.
    switch (WriteFileSafely(JubName, IniData, JubSize, !Starting)) {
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
