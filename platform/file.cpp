// The kernel's file calls over POSIX descriptors: a handle is the descriptor itself.
#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT kFailed = UINT(-1);

// A file's parent folder, so a rename can be made durable too.
std::string FolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) return ".";
    if (slash == path) return "/";
    return std::string(path, slash);
}

}  // namespace

HFILE _lopen(const char* path, int mode) {
    int flags;
    switch (mode & 3) {  // the higher bits were sharing modes, which we have no use for
        case OF_READ: flags = O_RDONLY; break;
        case OF_WRITE: flags = O_WRONLY; break;
        case OF_READWRITE: flags = O_RDWR; break;
        default: return HFILE_ERROR;
    }
    int fd;
    do fd = open(path, flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return HFILE_ERROR;
    // A folder opens fine read-only on Linux, but it is no file to read settings from.
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return HFILE_ERROR;
    }
    return fd;
}

HFILE _lcreat(const char* path, int attribute) {
    mode_t perms = (attribute & 1) ? 0444 : 0666;  // attribute 1: read-only
    int fd;
    do fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, perms);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? HFILE_ERROR : fd;
}

long _llseek(HFILE f, long offset, int origin) {
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    off_t at = lseek(f, off_t(offset), whence);
    return at < 0 ? long(HFILE_ERROR) : long(at);
}

UINT _lread(HFILE f, void* buffer, UINT count) {
    auto* at = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = read(f, at + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kFailed;
        if (n == 0) break;  // end of file: the caller sees the short count
        done += UINT(n);
    }
    return done;
}

UINT _lwrite(HFILE f, const void* buffer, UINT count) {
    const auto* at = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = write(f, at + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kFailed;  // a full disk mid-way is a failure, not a short success
        done += UINT(n);
    }
    return done;
}

HFILE _lclose(HFILE f) {
    // No retry on EINTR: on Linux the descriptor is gone either way.
    return close(f) == 0 ? 0 : HFILE_ERROR;
}

BOOL FlushFile(HFILE f) {
    int r;
    do r = fsync(f);
    while (r != 0 && errno == EINTR);
    return r == 0 ? TRUE : FALSE;
}

BOOL ReplaceFile(const char* from, const char* to) {
    if (rename(from, to) != 0) return FALSE;
    // Best effort: flush the folder so the new name survives a power cut as well.
    int dir = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return TRUE;
}

void ReportProblem(const char* text) {
    std::string line = std::string("brackle: ") + (text ? text : "") + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
