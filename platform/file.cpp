// The kernel's file calls over POSIX descriptors: a handle is the descriptor itself.
#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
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

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens a regular file, through links. Anything else is refused before it is opened, and
// the open never waits: a pipe would hold it until a writer came, and a device may do
// anything on open. notRegular tells that refusal apart from a failed open.
int OpenRegular(const char* path, int flags, bool& notRegular) {
    notRegular = false;
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        notRegular = true;
        return -1;
    }
    int fd = OpenRetrying(path, flags | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    // Checked again on what was opened, in case the name changed hands in between.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        notRegular = true;
        return -1;
    }
    return fd;
}

bool WriteAt(int fd, const char* data, size_t count, off_t at) {
    while (count > 0) {
        ssize_t n = pwrite(fd, data, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // a full disk mid-way is a failure, not a short success
        data += n, count -= size_t(n), at += n;
    }
    return true;
}

bool Sync(int fd) {
    int r;
    do r = fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

// The original's bytes past the new ones, copied into the replacement.
bool CopyTail(int from, int to, off_t at) {
    char buffer[4096];
    for (;;) {
        ssize_t n = pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAt(to, buffer, size_t(n), at)) return false;
        at += n;
    }
}

bool InPlace(int fd, const void* data, UINT count, bool durable) {
    return WriteAt(fd, static_cast<const char*>(data), count, 0) && (!durable || Sync(fd));
}

enum class Swap { Done, Failed, NotHere };

// Writes a replacement beside the file and renames it over the file. original is the open
// file (its mode, group and tail go over) or -1 when there is none yet. NotHere: the folder
// will not take a new file from us, or the copy could not be given the original's group;
// nothing has changed and the file can still be written in place.
Swap Replace(const char* path, int original, const struct stat* was, const void* data, UINT count, bool durable) {
    const std::string temp = std::string(path) + ".tmp";
    // A leftover of an interrupted save, or something planted: the name is removed, never
    // followed, and the new file must be the one we create.
    if (unlink(temp.c_str()) != 0 && (errno == EACCES || errno == EPERM) && original >= 0) return Swap::NotHere;
    int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, original >= 0 ? 0600 : 0666);
    if (fd < 0) return (errno == EACCES || errno == EPERM) && original >= 0 ? Swap::NotHere : Swap::Failed;

    bool ok = true;
    if (original >= 0) {
        struct stat now;
        if (fstat(fd, &now) != 0 || (now.st_gid != was->st_gid && fchown(fd, uid_t(-1), was->st_gid) != 0)) {
            close(fd);
            unlink(temp.c_str());
            return Swap::NotHere;
        }
        ok = fchmod(fd, was->st_mode & 07777) == 0;
    }
    ok = ok && WriteAt(fd, static_cast<const char*>(data), count, 0);
    if (ok && original >= 0) ok = CopyTail(original, fd, off_t(count));
    ok = ok && (!durable || Sync(fd));
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), path) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return Swap::Failed;
    }
    if (!durable) return Swap::Done;
    // Best effort: flush the folder so the new name survives a power cut as well.
    int dir = OpenRetrying(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return Swap::Done;
}

// Where the game's own files are; not installed: every name as given.
struct GameFolders {
    bool installed = false;
    std::string data;    // the installed songs and help file
    std::string player;  // the player's own files; empty: the working directory
};

GameFolders& Folders() {
    static GameFolders folders;
    return folders;
}

bool IsGameFile(const char* name) {
    for (const char* own : {"start.jub", "midi.mid", "game.mid", "brackle.hlp"})
        if (std::strcmp(name, own) == 0) return true;
    return false;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Makes path and the folders above it that are missing, each new one for the player alone
// (0700); folders that are already there keep their modes.
bool MakeFolders(const std::string& path, std::string& why) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "a file of that name is in the way";
        return false;
    }
    return true;
}

}  // namespace

void SetUpGameFiles(const std::string& program, const char* xdgDataHome, const char* home) {
    GameFolders& folders = Folders();
    folders = GameFolders{};
    if (!IsAbsolute(program.c_str())) return;
    const std::string data = FolderOf(program.c_str()) + "/../share/games/brackle";
    struct stat st;
    if (stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;  // the build tree
    folders.installed = true;
    char* real = realpath(data.c_str(), nullptr);
    folders.data = real ? real : data;
    std::free(real);

    std::string base;
    if (IsAbsolute(xdgDataHome)) base = xdgDataHome;
    else if (IsAbsolute(home)) base = std::string(home) + "/.local/share";
    else {
        ReportProblem("no home folder (HOME is not set); the settings are kept in start.jub in the working directory");
        return;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    folders.player = (base == "/" ? "" : base) + "/brackle";
    std::string why;
    if (!MakeFolders(folders.player, why))
        ReportProblem(("cannot make the folder " + folders.player + " for the settings: " + why).c_str());
}

void SetUpGameFilesForThisProgram() {
    char program[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", program, PATH_MAX);
    SetUpGameFiles(n > 0 ? std::string(program, size_t(n)) : std::string(), std::getenv("XDG_DATA_HOME"),
                   std::getenv("HOME"));
}

std::string ResolveGameFile(const char* name, bool forWriting) {
    if (!name) return "";
    const GameFolders& folders = Folders();
    if (!folders.installed || std::strchr(name, '/') || !IsGameFile(name)) return name;
    const std::string own = folders.player.empty() ? std::string(name) : folders.player + "/" + name;
    if (forWriting || std::strcmp(name, "start.jub") == 0) return own;
    // Whatever the player put there wins, also when it is broken: they hear about theirs.
    struct stat st;
    if (lstat(own.c_str(), &st) == 0) return own;
    return folders.data + "/" + name;
}

HFILE _lopen(const char* name, int mode) {
    const std::string resolved = ResolveGameFile(name, (mode & 3) != OF_READ);
    const char* path = resolved.c_str();
    int flags;
    switch (mode & 3) {  // the higher bits were sharing modes, which we have no use for
        case OF_READ: flags = O_RDONLY; break;
        case OF_WRITE: flags = O_WRONLY; break;
        case OF_READWRITE: flags = O_RDWR; break;
        default: return HFILE_ERROR;
    }
    bool notRegular;
    int fd = OpenRegular(path, flags, notRegular);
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

HFILE _lclose(HFILE f) {
    // No retry on EINTR: on Linux the descriptor is gone either way.
    return close(f) == 0 ? 0 : HFILE_ERROR;
}

WriteResult WriteFileSafely(const char* name, const void* data, UINT count, bool durable) {
    const std::string resolved = ResolveGameFile(name, true);
    const char* path = resolved.c_str();
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno == ELOOP) return WriteResult::NotAFile;
        if (errno != ENOENT) return WriteResult::Failed;
        // A link to a missing file: creating its target would write wherever the link says.
        if (lstat(path, &st) == 0) return WriteResult::NotAFile;
        return Replace(path, -1, nullptr, data, count, durable) == Swap::Done ? WriteResult::Written
                                                                              : WriteResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) return WriteResult::NotAFile;

    // The tail can only be copied from a file we may read; one we may only write is written in place.
    bool notRegular, readable = true;
    int fd = OpenRegular(path, O_RDWR, notRegular);
    if (fd < 0 && !notRegular && errno == EACCES) {
        readable = false;
        fd = OpenRegular(path, O_WRONLY, notRegular);
    }
    if (fd < 0) return notRegular ? WriteResult::NotAFile : WriteResult::Failed;

    // Replacing keeps the owner only for a file of ours, and would cut a second name or a
    // link off from the saves; such files are written where they are.
    struct stat opened, named;
    bool replaceable = fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && S_ISREG(named.st_mode) &&
                       named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && opened.st_nlink == 1 &&
                       opened.st_uid == geteuid() && readable;
    Swap swapped = replaceable ? Replace(path, fd, &opened, data, count, durable) : Swap::NotHere;
    bool ok = swapped == Swap::Done || (swapped == Swap::NotHere && InPlace(fd, data, count, durable));
    if (close(fd) != 0 && swapped != Swap::Done) ok = false;
    return ok ? WriteResult::Written : WriteResult::Failed;
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
    bytes.clear();
    bool notRegular;
    int fd = OpenRegular(path.c_str(), O_RDONLY, notRegular);
    if (fd < 0) return false;
    char buffer[16384];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + size_t(n) > limit) {
            ok = false;
            break;
        }
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

void ReportProblem(const char* text) {
    std::string line = std::string("brackle: ") + (text ? text : "") + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
