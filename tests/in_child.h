// Runs part of a test in a forked child: a hang or a crash then fails the test instead of
// stopping the run, and the child may give up root to act as an ordinary user.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// The child's exit status is body's result, 103 if it threw; a child ended by a signal gives
// 128 + the signal (142 is the watchdog's alarm, which ends a child still running after a
// minute). errFile, if given, receives the child's standard error; asNobody runs body as user
// and group 65534.
inline int InChild(const std::function<int()>& body, const char* errFile = nullptr, bool asNobody = false) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        alarm(60);
        if (errFile) {
            int err = open(errFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || dup2(err, 2) < 0) _exit(101);
        }
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(102);
        int result = 103;  // an exception must not carry the child back into the test runner
        try {
            result = body();
        } catch (...) {
        }
        _exit(result);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
