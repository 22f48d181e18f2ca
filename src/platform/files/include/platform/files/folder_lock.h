#pragma once
// The advisory lock of a save folder, taken on its lock file around each
// save's read, merge and write, so that two games on one folder never write
// over each other. The lock file is never removed: a game waiting on it
// would otherwise lock a file that is no longer the folder's.
#include <chrono>
#include <filesystem>
#include <string>

class FolderLock {
public:
    static constexpr const char* kFile = "terka.lock";
    // Waits at most `wait` for the lock: a game that holds it for longer is
    // stuck, and this save fails rather than the game hanging with it.
    FolderLock(const std::filesystem::path& dir, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    // Why it is not held.
    const std::string& why() const { return why_; }

private:
    [[maybe_unused]] int fd_ = -1;  // unused in the page, which has no lock file
    bool held_ = false;
    std::string why_;
};
