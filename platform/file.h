// The settings file's calls: a handle is an int, -1 (HFILE_ERROR) on failure.
#pragma once
#include <cstddef>
#include <string>

#include "types.h"

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
enum : int { OF_READ = 0, OF_WRITE = 1, OF_READWRITE = 2 };

// Opens regular files only, a link to one included; a folder, pipe or device is refused
// without waiting for it.
HFILE _lopen(const char* path, int mode);
long _llseek(HFILE f, long offset, int origin);  // origin 0: from the start
UINT _lread(HFILE f, void* buffer, UINT count);   // bytes read, or (UINT)-1
UINT _lwrite(HFILE f, const void* buffer, UINT count);
HFILE _lclose(HFILE f);

// Our additions. How a save ended: NotAFile when the name belongs to something that cannot
// hold settings (a folder, a pipe, a device, a link to nothing), which is left alone.
enum class WriteResult { Written, Failed, NotAFile };
// Writes count bytes at the start of the file, keeping any bytes past them, and creates the
// file when it is missing. A file of our own in a folder we can write is replaced through
// "<path>.tmp", so a crash never leaves half a file; any other regular file we can write (a
// shared one, one with a second name, one reached through a link, one in a folder we cannot
// write) is written in place, as the temporary copy would change its owner or its links.
WriteResult WriteFileSafely(const char* path, const void* data, UINT count);
// The bytes of a regular file (a link to one included) of at most limit bytes; false for a
// missing file, a folder, a pipe or a device, and for anything longer.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);
// One line "brackle: <text>" on standard error, for a problem the player should hear about.
void ReportProblem(const char* text);
