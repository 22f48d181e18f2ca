#pragma once
// The folder a fuzz target writes its stores in: one a process, on a memory
// file system where there is one (the store syncs every write), removed at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& scratch_folder(const std::string& target) {
    // Never destroyed: the exit handler below still needs it.
    static const std::filesystem::path& dir = *new std::filesystem::path([&] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        auto d = base / ("terka-fuzz-" + target + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(dir, e);
        });
        return d;
    }());
    return dir;
}
