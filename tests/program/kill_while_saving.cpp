// brackle-kill-while-saving HEADLESS DATA KILLS SECONDS [SEED] [--games 2]
// Plays the game on the headless driver, saving in a tight loop (options OK, the last name of a
// new game, the high-score table's OK), and kills it with SIGKILL, KILLS times or for SECONDS,
// whichever ends first. Half the kills come at a random moment of the run; the other half are
// aimed at a save: they follow the creation of a temporary file after a random pause, so they
// land inside saves on a fast file system too. After every kill "start.jub" must be one of the
// two files the loop writes, whole; the next run must save without a complaint, whatever the
// kill left behind; and a last run must leave no temporary file.
// With --games 2, two games play the loop in the same folder at once, first to their ends and
// then killed together, while a reader reads "start.jub" over and over: every read must be
// one of the two files, whole, and neither game may fail a save.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first line of a complaint, and how many lines came with it.
std::string FirstLine(const std::string& text) {
    const size_t end = text.find('\n');
    const long lines = std::count(text.begin(), text.end(), '\n');
    return text.substr(0, end) + (lines > 1 ? " (and " + std::to_string(lines - 1) + " more lines)" : "");
}

void Spill(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool IsTemporary(const char* name) { return IsSaveTemporary("start.jub", name); }

// One save of each kind. The options dialog flips the sound effects, so every file the loop
// writes is one of two, and each round of the loop changes it.
const char kOptions[] = "menu Options\nwait 20\nbutton Effects\nbutton OK\nwait 20\n";
const char kNewGame[] = "menu New\nwait 20\ntype Kim\nkey Return\nwait 20\n";
const char kHighScores[] = "menu High Scores\nwait 20\nkey Return\nwait 20\n";

struct Run {
    bool killed = false;
    bool exited = false;
    int status = 0;
};

class Harness {
public:
    Harness(std::string headless, fs::path dir) : headless_(std::move(headless)), dir_(std::move(dir)) {
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch_ < 0 ||
            inotify_add_watch(watch_, dir_.c_str(), IN_CREATE | IN_MOVED_FROM | IN_DELETE | IN_MODIFY) < 0) {
            std::perror("inotify");
            std::exit(2);
        }
    }

    // Starts a driver on script, in the folder, its standard error kept in "err<game>".
    pid_t Start(const char* script, int game = 0) {
        Drain();
        ours_.clear();
        pid_t pid = fork();
        if (pid == 0) {
            int out = open("/dev/null", O_WRONLY);
            int err = open((dir_ / Err(game)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (chdir(dir_.c_str()) != 0 || out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
            execl(headless_.c_str(), headless_.c_str(), script, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    static std::string Err(int game) { return "err" + std::to_string(game); }

    // Waits for the count-th save since the harness began, seen as the making of a temporary
    // file or a write in place; false if none came in time or the driver ended.
    bool AwaitTemporary(int count, pid_t pid) {
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (made_ < count && Clock::now() < until) {
            pollfd p{watch_, POLLIN, 0};
            poll(&p, 1, 50);
            Drain();
            siginfo_t info{};
            if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
                return false;  // gone already: reaped by Finish
        }
        return made_ >= count;
    }

    Run Finish(pid_t pid, bool kill) {
        if (kill) ::kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Drain();
        Run r;
        r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        r.exited = WIFEXITED(status);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }

    // Whether the kill came between the making of a temporary file of this run and its rename.
    bool DiedInsideSave() const {
        struct stat st;
        for (const std::string& name : ours_)
            if (lstat((dir_ / name).c_str(), &st) == 0) return true;
        return false;
    }

    bool TemporaryLeft() const {
        for (const auto& entry : fs::directory_iterator(dir_))
            if (IsTemporary(entry.path().filename().c_str())) return true;
        return false;
    }

    int MadeSoFar() const { return made_; }

private:
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t n = read(watch_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* at = buffer; at < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(at);
                if (e->len && IsTemporary(e->name)) {
                    if (e->mask & IN_CREATE) ++made_, ours_.insert(e->name);
                    else if (e->mask & (IN_MOVED_FROM | IN_DELETE))
                        ours_.erase(e->name);  // renamed over the file, or removed
                } else if (e->len && std::strcmp(e->name, "start.jub") == 0 && (e->mask & IN_MODIFY)) {
                    ++made_;  // a save written in place
                }
                at += sizeof(inotify_event) + e->len;
            }
        }
    }

    std::string headless_;
    fs::path dir_;
    int watch_ = -1;
    int made_ = 0;                // saves begun since the harness began
    std::set<std::string> ours_;  // temporary files of this run that are there now
};

// Reads "start.jub" over and over while it lives, counting the reads that are neither file.
class Reader {
public:
    Reader(fs::path file, std::string one, std::string other)
        : file_(std::move(file)), one_(std::move(one)), other_(std::move(other)), thread_([this] { Loop(); }) {}
    ~Reader() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long reads() const { return reads_; }
    long bad() const { return bad_; }
    const std::string& firstBad() const { return firstBad_; }

private:
    void Loop() {
        while (!stop_) {
            const std::string now = Slurp(file_);
            ++reads_;
            if (now != one_ && now != other_) {
                if (bad_++ == 0)
                    firstBad_ = now == "(missing)" ? "missing" : std::to_string(now.size()) + " bytes, neither file";
            }
        }
    }
    fs::path file_;
    std::string one_, other_;
    std::atomic<bool> stop_{false};
    long reads_ = 0, bad_ = 0;
    std::string firstBad_;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int games = 1;
    if (args.size() >= 2 && args[args.size() - 2] == "--games") {
        games = std::atoi(args.back().c_str());
        args.resize(args.size() - 2);
    }
    if (args.size() < 4 || games < 1 || games > 2) {
        std::fprintf(stderr, "usage: brackle-kill-while-saving HEADLESS DATA KILLS SECONDS [SEED] [--games 2]\n");
        return 2;
    }
    const std::string headless = fs::absolute(args[0]);
    const fs::path data = args[1];
    const int kills = std::atoi(args[2].c_str());
    const double seconds = std::atof(args[3].c_str());
    const unsigned seed =
        args.size() > 4 ? unsigned(std::strtoul(args[4].c_str(), nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brackle-kill-XXXXXX";
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;
    for (const char* file : {"midi.mid", "game.mid", "brackle.hlp"}) fs::copy_file(data / file, dir / file);

    Spill(dir / "first.script", std::string("wait 100\n") + kNewGame + kOptions);
    Spill(dir / "flip.script", std::string("wait 100\n") + kOptions);
    std::string loop = "wait 100\n";
    for (int i = 0; i < 400; ++i) loop += std::string(kOptions) + kNewGame + kHighScores;
    Spill(dir / "loop.script", loop);
    // Two games to their ends: 60 rounds each, about 180 saves.
    std::string rounds = "wait 100\n";
    for (int i = 0; i < 60; ++i) rounds += std::string(kOptions) + kNewGame + kHighScores;
    Spill(dir / "rounds.script", rounds);

    Harness h(headless, dir);
    int failures = 0;
    auto fail = [&](const std::string& what) {
        if (++failures <= 10) std::printf("FAIL %s\n", what.c_str());
    };
    auto said = [&](int game) { return Slurp(dir / Harness::Err(game)); };

    // The two files the loop writes, from runs that end by themselves.
    Run r = h.Finish(h.Start("first.script"), false);
    const std::string one = Slurp(dir / "start.jub");
    r = h.Finish(h.Start("flip.script"), false);
    const std::string other = Slurp(dir / "start.jub");
    if (!r.exited || r.status != 0 || one.size() != 399 || other.size() != 399 || one == other) {
        std::printf("FAIL the runs that make the two files: status %d, sizes %zu and %zu\n", r.status, one.size(),
                    other.size());
        return 1;
    }

    std::unique_ptr<Reader> reader;
    if (games == 2) {
        reader = std::make_unique<Reader>(dir / "start.jub", one, other);
        // Both games save to their ends: no save may fail for the other game's.
        const pid_t first = h.Start("rounds.script", 0), second = h.Start("rounds.script", 1);
        const Run a = h.Finish(first, false), b = h.Finish(second, false);
        for (const auto& [game, run] : {std::pair{0, a}, std::pair{1, b}}) {
            if (!run.exited || run.status != 0)
                fail("game " + std::to_string(game) + " ended with status " + std::to_string(run.status));
            if (!said(game).empty()) fail("game " + std::to_string(game) + " said: " + FirstLine(said(game)));
        }
        std::printf("two games saved about %d times each side by side\n", h.MadeSoFar() / 2);
    }

    const auto start = Clock::now();
    int done = 0, inside = 0, aimed = 0, leftover = 0;  // leftover: runs that met a killed save's file
    while (done < kills && std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const bool aim = done % 2 == 1;
        leftover += h.TemporaryLeft();
        std::vector<pid_t> pids;
        for (int g = 0; g < games; ++g) pids.push_back(h.Start("loop.script", g));
        if (aim) {
            // The n-th save of the run, then a pause spread evenly over the scale of a save's
            // steps, from none through microseconds (tmpfs) to milliseconds (a synced disk).
            const int nth = std::uniform_int_distribution<int>(1, 4)(random);
            const double pause =
                std::exp(std::uniform_real_distribution<double>(std::log(0.5), std::log(20000.0))(random));
            h.AwaitTemporary(h.MadeSoFar() + nth, pids[0]);
            if (pause > 1) std::this_thread::sleep_for(std::chrono::microseconds(long(pause)));
        } else {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<long>(0, 80000)(random)));
        }
        for (pid_t pid : pids) ::kill(pid, SIGKILL);
        bool diedInside = h.DiedInsideSave();
        for (int g = 0; g < games; ++g) {
            r = h.Finish(pids[size_t(g)], true);
            if (!r.killed)
                fail("run " + std::to_string(done + 1) + " ended before the kill with status " +
                     std::to_string(r.status) + ": " + FirstLine(said(g)));
        }
        ++done;
        diedInside = diedInside || h.DiedInsideSave();
        if (diedInside) ++inside, aimed += aim;

        const std::string now = Slurp(dir / "start.jub");
        if (now != one && now != other) {
            std::string how = now == "(missing)" ? "missing" : std::to_string(now.size()) + " bytes, neither file";
            fail("after kill " + std::to_string(done) + " start.jub is " + how);
            Spill(dir / "start.jub", one);  // go on from a whole file, to see what else happens
        }
        for (int g = 0; g < games; ++g)
            if (!said(g).empty()) fail("after kill " + std::to_string(done) + " the game said: " + FirstLine(said(g)));
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();

    // Whatever the last kill left, the next run saves and leaves nothing behind.
    const std::string before = Slurp(dir / "start.jub");
    r = h.Finish(h.Start("flip.script"), false);
    const std::string after = Slurp(dir / "start.jub");
    if (!r.exited || r.status != 0) fail("the last run ended with status " + std::to_string(r.status));
    if (after != (before == one ? other : one)) fail("the last run did not save its change");
    if (h.TemporaryLeft()) fail("the last run left a temporary file behind");
    if (!said(0).empty()) fail("the last run said: " + FirstLine(said(0)));
    if (inside == 0) fail("no kill landed inside a save, so nothing was shown");

    if (reader) {
        reader->Stop();
        if (reader->bad())
            fail("the reader read start.jub " + std::to_string(reader->bad()) + " times as neither file, first " +
                 reader->firstBad());
    }
    std::printf(
        "%d kills of %d game%s in %.1f s (seed %u): %d inside a save (%d of them aimed); %d runs started beside the "
        "temporary file of a killed save; ",
        done, games, games > 1 ? "s" : "", took, seed, inside, aimed, leftover);
    if (reader) std::printf("%ld reads of start.jub, %ld not whole; ", reader->reads(), reader->bad());
    std::printf("%d failures\n", failures);
    fs::remove_all(dir);
    return failures ? 1 : 0;
}
