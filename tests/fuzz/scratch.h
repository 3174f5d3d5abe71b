// A private folder for the files a harness hands to the game's readers, made once per process
// and removed when it ends normally (a crash leaves it in the temporary folder to look at).
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// Kept on the heap: the exit handler that removes the folder runs after statics are gone.
inline const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        // Memory rather than disk where there is a choice: a save waits for the disk each time.
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/brackle-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("brackle fuzz: mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

// Replaces the file at path with exactly these bytes.
inline void WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) {
        std::fprintf(stderr, "brackle fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// Stops the run with a message; libFuzzer keeps the input that did it.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "brackle fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
