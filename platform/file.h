// The settings file's calls: a handle is an int, -1 (HFILE_ERROR) on failure.
#pragma once
#include "types.h"

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
enum : int { OF_READ = 0, OF_WRITE = 1, OF_READWRITE = 2 };

HFILE _lopen(const char* path, int mode);
HFILE _lcreat(const char* path, int attribute);
long _llseek(HFILE f, long offset, int origin);  // origin 0: from the start
UINT _lread(HFILE f, void* buffer, UINT count);   // bytes read, or (UINT)-1
UINT _lwrite(HFILE f, const void* buffer, UINT count);
HFILE _lclose(HFILE f);
// Our additions for a safe save: make the written bytes durable, and replace one file by another.
BOOL FlushFile(HFILE f);
BOOL ReplaceFile(const char* from, const char* to);
// One line "brackle: <text>" on standard error, for a problem the player should hear about.
void ReportProblem(const char* text);
