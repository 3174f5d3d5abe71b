// The soundtrack's command strings: one device, opened under an alias, played from the
// start with a notification when it reaches its end. The backend only plays songs.
#include <sstream>
#include <string>
#include <vector>

#include "backend.h"
#include "wm_input.h"
#include "file.h"
#include "sound.h"
#include "window.h"

namespace {

// Error codes: only success (0) is ever looked at, so they just need to differ.
enum : DWORD {
    kMciOk = 0,
    kMciUnrecognizedCommand = 261,
    kMciInvalidDeviceName = 263,
    kMciDeviceOpen = 265,
    kMciFileNotFound = 275,
    kMciMissingParameter = 279,
};

struct Device {
    bool open = false;
    std::string alias;
    HWND notify = nullptr;  // the window owed a notification, if any
    uint32_t play = 0;      // the play a song-end belongs to; 0 when nothing plays
    uint32_t plays = 0;
};

Device& Dev() {
    static Device d;
    return d;
}

// A play that is replaced or stopped before its end still owes its window a word, but
// not the one that would loop the song.
void Cancel(WPARAM why) {
    Device& d = Dev();
    if (d.notify) PostMessage(d.notify, MM_MCINOTIFY, why, 1);
    d.notify = nullptr;
    d.play = 0;
}

DWORD Open(const std::vector<std::string>& w) {
    // open FILE alias NAME
    if (w.size() != 4 || w[2] != "alias") return kMciMissingParameter;
    Device& d = Dev();
    if (d.open) return d.alias == w[3] ? kMciDeviceOpen : kMciInvalidDeviceName;
    if (!CurrentBackend().OpenSong(ResolveGameFile(w[1].c_str(), false))) return kMciFileNotFound;
    d.open = true;
    d.alias = w[3];
    return kMciOk;
}

DWORD Play(const std::vector<std::string>& w, HWND callback) {
    // play NAME [from N] [notify]
    Device& d = Dev();
    if (!d.open || d.alias != w[1]) return kMciInvalidDeviceName;
    bool notify = false;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "notify") notify = true;
        else if (w[i] == "from" && i + 1 < w.size()) ++i;  // every song starts at its beginning
        else return kMciUnrecognizedCommand;
    }
    Cancel(MCI_NOTIFY_SUPERSEDED);
    d.play = ++d.plays;
    d.notify = notify ? callback : nullptr;
    CurrentBackend().PlaySong(d.play);
    return kMciOk;
}

DWORD Close(const std::vector<std::string>& w) {
    // close NAME [wait]
    Device& d = Dev();
    if (!d.open || d.alias != w[1]) return kMciInvalidDeviceName;
    if (w.size() > 3 || (w.size() == 3 && w[2] != "wait")) return kMciUnrecognizedCommand;
    Cancel(MCI_NOTIFY_ABORTED);
    CurrentBackend().CloseSong();
    d.open = false;
    d.alias.clear();
    return kMciOk;
}

DWORD Execute(const std::string& command, HWND callback) {
    std::istringstream in(command);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.size() < 2) return kMciMissingParameter;
    if (w[0] == "open") return Open(w);
    if (w[0] == "play") return Play(w, callback);
    if (w[0] == "close") return Close(w);
    return kMciUnrecognizedCommand;
}

}  // namespace

DWORD mciSendString(const char* command, char* returnText, UINT returnLength, HWND callback) {
    if (returnText && returnLength) returnText[0] = 0;
    std::string text = command ? command : "";
    DWORD result = Execute(text, callback);
    CurrentBackend().TraceMci(text, result);
    return result;
}

namespace wm {
void InputSongEnded(uint32_t play) {
    Device& d = Dev();
    if (play == 0 || play != d.play) return;  // closed or replaced since
    d.play = 0;
    if (d.notify) PostMessage(d.notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
    d.notify = nullptr;
}

bool SongPlaying() { return Dev().play != 0; }
}  // namespace wm
