// The kernel's file calls over POSIX descriptors: a handle is the descriptor itself.
#include "file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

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

// How long a save or a read waits for another game's save before it goes on without a lock:
// a save takes milliseconds, so only a holder that never lets go is waited out.
constexpr auto kLockWait = std::chrono::seconds(2);
// Saves that keep losing the file to other games' saves give up after this many turns.
constexpr int kAttempts = 50;

// A lock of the file for this open, shared with other games' saves (flock, on the file
// itself, so it works where the folder cannot be written). Where the file system has no
// locks, or the holder never lets go, the caller goes on without one.
void Lock(int fd, int how) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        if (flock(fd, how | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

const char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporaryMarks = 6;

// "<file>.XXXXXX.tmp": a name of this save alone, so no other game's save touches it.
std::string TemporaryName(const std::string& path) {
    unsigned char marks[kTemporaryMarks];
    if (getentropy(marks, sizeof marks) != 0) {
        // No source of randomness: the process, a count and the clock still differ.
        static uint64_t counter;
        uint64_t mix = uint64_t(getpid()) << 40 ^ ++counter << 20 ^
                       uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        for (unsigned char& m : marks) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            m = (unsigned char)(mix >> 56);
        }
    }
    std::string name = path + ".";
    for (unsigned char m : marks) name += kTemporaryLetters[m % (sizeof kTemporaryLetters - 1)];
    return name + ".tmp";
}

// Creates a new file of a name nobody else has; never through a link, as O_EXCL refuses one.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
    for (int tries = 0; tries < 20; ++tries) {
        temp = TemporaryName(path);
        int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The replacements that killed saves left beside the file. Only while holding the lock of the
// file the name now stands for: then no other save is writing one (a game making the file
// anew finds its own gone and tries again).
void RemoveLeftovers(const std::string& path) {
    DIR* dir = opendir(FolderOf(path.c_str()).c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir))
        if (IsSaveTemporary(path, entry->d_name)) unlinkat(dirfd(dir), entry->d_name, 0);  // folders stay
    closedir(dir);
}

void SyncFolder(const std::string& path) {
    // Best effort: flush the folder so the new name survives a power cut as well.
    int dir = OpenRetrying(FolderOf(path.c_str()).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

enum class Swap { Done, Failed, NotHere };

// Writes a replacement beside the file and renames it over the file, which is open and locked
// (its mode, group and tail go over). NotHere: the folder will not take a new file from us, or
// the copy could not be given the original's group; nothing has changed and the file can
// still be written in place.
Swap Replace(const std::string& path, int original, const struct stat& was, const char* data, UINT count,
             bool durable) {
    RemoveLeftovers(path);
    std::string temp;
    int fd = CreateTemporary(path, 0600, temp);
    if (fd < 0) return errno == EACCES || errno == EPERM ? Swap::NotHere : Swap::Failed;

    struct stat now;
    if (fstat(fd, &now) != 0 || (now.st_gid != was.st_gid && fchown(fd, uid_t(-1), was.st_gid) != 0)) {
        close(fd);
        unlink(temp.c_str());
        return Swap::NotHere;
    }
    bool ok = fchmod(fd, was.st_mode & 07777) == 0;
    ok = ok && WriteAt(fd, data, count, 0);
    ok = ok && CopyTail(original, fd, off_t(count));
    ok = ok && (!durable || Sync(fd));
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return Swap::Failed;
    }
    if (durable) SyncFolder(path);
    return Swap::Done;
}

enum class Made { Done, Failed, Raced };

// Makes the missing file whole under a new name, then gives it the file's name only if no
// other game has made it meanwhile. Raced: one has (or took the new name away); the save
// starts again, on that game's file.
Made MakeAnew(const std::string& path, UINT count, const ComposeFile& compose, bool durable) {
    std::string temp;
    int fd = CreateTemporary(path, 0666, temp);
    if (fd < 0) return Made::Failed;
    // The new file is locked until its second name is gone, so a save that finds it waits.
    Lock(fd, LOCK_EX);
    std::vector<char> image(count);
    compose(nullptr, 0, image.data());
    Made made = WriteAt(fd, image.data(), count, 0) && (!durable || Sync(fd)) ? Made::Done : Made::Failed;
    if (made == Made::Done && link(temp.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST || errno == ENOENT) made = Made::Raced;
        // A file system without hard links: the last game to make the file wins.
        else if ((errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) ||
                 rename(temp.c_str(), path.c_str()) != 0)
            made = errno == ENOENT ? Made::Raced : Made::Failed;
    }
    // Holding the new file's lock, this save is the only one: what lies about is left over.
    if (made == Made::Done) RemoveLeftovers(path);
    unlink(temp.c_str());
    close(fd);
    if (made == Made::Done && durable) SyncFolder(path);
    return made;
}

// Up to count bytes from the start of the open file; 0 when it cannot be read.
UINT ReadStart(int fd, char* into, UINT count) {
    UINT got = 0;
    while (got < count) {
        ssize_t n = pread(fd, into + got, count - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) break;
        got += UINT(n);
    }
    return got;
}

}  // namespace

bool IsSaveTemporary(const std::string& path, const std::string& name) {
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name == base + ".tmp") return true;  // the one name saves used before they took turns
    if (name.size() != base.size() + 1 + kTemporaryMarks + 4 || name.compare(0, base.size() + 1, base + ".") != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = base.size() + 1; i < base.size() + 1 + kTemporaryMarks; ++i)
        if (!std::strchr(kTemporaryLetters, name[i]) || name[i] == 0) return false;
    return true;
}

namespace {

// Where the game's own files are; not installed: all of them in one folder.
struct GameFolders {
    bool installed = false;
    std::string data;    // the installed songs and help file
    std::string player;  // the player's own files; empty: the working directory
    std::string beside;  // not installed: the program's folder; empty: the working directory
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
    if (stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // The build tree, which puts the songs and help beside the program: the settings stay
        // with them, wherever the program is started from.
        folders.beside = FolderOf(program.c_str());
        return;
    }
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
    if (std::strchr(name, '/') || !IsGameFile(name)) return name;
    if (!folders.installed) return folders.beside.empty() ? std::string(name) : folders.beside + "/" + name;
    std::string own = folders.player.empty() ? std::string(name) : folders.player + "/" + name;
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
    switch (mode & 3) {  // of the sharing modes only OF_SHARE_DENY_WRITE is kept, below
        case OF_READ: flags = O_RDONLY; break;
        case OF_WRITE: flags = O_WRONLY; break;
        case OF_READWRITE: flags = O_RDWR; break;
        default: return HFILE_ERROR;
    }
    bool notRegular;
    int fd = OpenRegular(path, flags, notRegular);
    if (fd < 0) return HFILE_ERROR;
    if (mode & OF_SHARE_DENY_WRITE) Lock(fd, LOCK_SH);
    return fd;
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

namespace {
void (*g_written)(const std::string& path) = nullptr;

WriteResult Written(const std::string& path, WriteResult result) {
    if (result == WriteResult::Written && g_written) g_written(path);
    return result;
}

// One save, under the file's lock where there is one.
WriteResult WriteTurn(const std::string& path, UINT count, const ComposeFile& compose, bool durable) {
    std::vector<char> current(count), image(count);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            if (errno == ELOOP) return WriteResult::NotAFile;
            if (errno != ENOENT) return WriteResult::Failed;
            // A link to a missing file: creating its target would write wherever the link says.
            if (lstat(path.c_str(), &st) == 0) return WriteResult::NotAFile;
            const Made made = MakeAnew(path, count, compose, durable);
            if (made == Made::Raced) continue;
            return made == Made::Done ? WriteResult::Written : WriteResult::Failed;
        }
        if (!S_ISREG(st.st_mode)) return WriteResult::NotAFile;

        // The tail can only be copied from a file we may read; one we may only write is written in place.
        bool notRegular, readable = true;
        int fd = OpenRegular(path.c_str(), O_RDWR, notRegular);
        if (fd < 0 && !notRegular && errno == EACCES) {
            readable = false;
            fd = OpenRegular(path.c_str(), O_WRONLY, notRegular);
        }
        if (fd < 0) return notRegular ? WriteResult::NotAFile : WriteResult::Failed;

        // From reading what the file holds to the rename, no other game saves it. A game that
        // saved while we waited may have renamed a new file over this one: then that one is ours.
        Lock(fd, LOCK_EX);
        struct stat opened, named;
        if (fstat(fd, &opened) != 0) {
            close(fd);
            return WriteResult::Failed;
        }
        if (stat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            close(fd);
            continue;
        }
        const UINT got = readable ? ReadStart(fd, current.data(), count) : 0;
        compose(got ? current.data() : nullptr, got, image.data());

        // Replacing keeps the owner only for a file of ours, and would cut a second name or a
        // link off from the saves; such files are written where they are.
        bool replaceable = lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
                           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && opened.st_nlink == 1 &&
                           opened.st_uid == geteuid() && readable;
        Swap swapped = replaceable ? Replace(path, fd, opened, image.data(), count, durable) : Swap::NotHere;
        bool ok = swapped == Swap::Done || (swapped == Swap::NotHere && InPlace(fd, image.data(), count, durable));
        if (close(fd) != 0 && swapped != Swap::Done) ok = false;
        return ok ? WriteResult::Written : WriteResult::Failed;
    }
    return WriteResult::Failed;
}
}  // namespace

void SetFileWrittenHook(void (*hook)(const std::string& path)) { g_written = hook; }

WriteResult WriteFileSafely(const char* name, UINT count, const ComposeFile& compose, bool durable) {
    const std::string path = ResolveGameFile(name, true);
    return Written(path, WriteTurn(path, count, compose, durable));
}

WriteResult WriteFileSafely(const char* name, const void* data, UINT count, bool durable) {
    return WriteFileSafely(
        name, count, [&](const char*, UINT, char* image) { std::memcpy(image, data, count); }, durable);
}

int OpenRegularFile(const char* path, bool* notRegular) {
    bool refused;
    int fd = OpenRegular(path, O_RDONLY, refused);
    if (notRegular) *notRegular = refused;
    return fd;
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
