// The settings file's calls: a handle is an int, -1 (HFILE_ERROR) on failure.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "types.h"

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
// OF_SHARE_DENY_WRITE, or-ed into a mode: no other game saves the file while it is open. The
// wait for a game that is saving is bounded; past it the file opens all the same.
enum : int { OF_READ = 0, OF_WRITE = 1, OF_READWRITE = 2, OF_SHARE_DENY_WRITE = 0x20 };

// Opens regular files only, a link to one included; a folder, pipe or device is refused
// without waiting for it.
HFILE _lopen(const char* path, int mode);
long _llseek(HFILE f, long offset, int origin);  // origin 0: from the start
UINT _lread(HFILE f, void* buffer, UINT count);  // bytes read, or (UINT)-1
HFILE _lclose(HFILE f);

// Our additions. How a save ended: NotAFile when the name belongs to something that cannot
// hold settings (a folder, a pipe, a device, a link to nothing), which is left alone.
enum class WriteResult { Written, Failed, NotAFile };
// Makes the count bytes to write into image from what the file holds now: got bytes of it at
// current (got is 0 and current null when there is no file yet or it cannot be read).
using ComposeFile = std::function<void(const char* current, UINT got, char* image)>;
// Writes count bytes at the start of the file, keeping any bytes past them, and creates the
// file when it is missing. Games saving the same file at once take turns: compose sees the
// file as the game before left it, and the next one waits until this save is whole. A file
// of our own in a folder we can write is replaced by a new file of a name no other save uses,
// so a reader or a crash never meets half a file; any other regular file we can write (a
// shared one, one with a second name, one reached through a link, one in a folder we cannot
// write) is written in place, as a replacement would change its owner or its links.
// durable: the disk is waited for until the bytes would survive a power cut; without it, a
// save that loses nothing when it is lost (built-in values) does not hold up the start.
WriteResult WriteFileSafely(const char* path, UINT count, const ComposeFile& compose, bool durable = true);
// Called after each save that wrote the file, with its path: a backend whose files live in
// memory writes them through to lasting storage there.
void SetFileWrittenHook(void (*hook)(const std::string& path));
// The same with the bytes given.
WriteResult WriteFileSafely(const char* path, const void* data, UINT count, bool durable = true);
// Whether name, in the folder of the file at path, is one of the replacements a save of that
// file writes before it renames one over the file.
bool IsSaveTemporary(const std::string& path, const std::string& name);
// A regular file (a link to one included) opened for reading, or -1; a pipe, folder or device
// is refused without being opened, so the call never waits. notRegular, if given, tells that
// refusal apart from a failed open.
int OpenRegularFile(const char* path, bool* notRegular = nullptr);
// The bytes of a regular file (a link to one included) of at most limit bytes; false for a
// missing file, a folder, a pipe or a device, and for anything longer.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);
// The game opens its own files by their bare names ("start.jub", "midi.mid", "game.mid",
// "brackle.hlp"). Run from the build tree they are all in the program's own folder, whatever
// the working directory. An
// installed game (one whose <program's folder>/../share/games/brackle exists) keeps the
// settings file in the player's folder $XDG_DATA_HOME/brackle (~/.local/share/brackle by
// default), made here when missing, and takes the songs and the help file from there when
// the player has put one there, else from the installed data folder. With no home folder,
// the working directory stands in for the player's folder, which is said in one line.
// program: the absolute path of the running program; with an empty or relative one, the
// files are in the working directory. The real program calls this once at start; without a
// call (the headless driver, the tests), names stay as given.
void SetUpGameFiles(const std::string& program, const char* xdgDataHome, const char* home);
// The same for this process: /proc/self/exe and the environment.
void SetUpGameFilesForThisProgram();
// The path to open for name: one of the game's file names is mapped as set up above; any
// other name, and any name with a slash, is used as given.
std::string ResolveGameFile(const char* name, bool forWriting);
// One line "brackle: <text>" on standard error, for a problem the player should hear about.
void ReportProblem(const char* text);
