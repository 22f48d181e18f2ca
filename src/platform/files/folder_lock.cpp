#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#ifdef __EMSCRIPTEN__
// A page's files are its own: the page itself locks the browser's storage
// (a Web Lock) while it copies them there.
FolderLock::FolderLock(const std::filesystem::path&, std::chrono::milliseconds) : held_(true) {}
FolderLock::~FolderLock() = default;
#else
FolderLock::FolderLock(const std::filesystem::path& dir, std::chrono::milliseconds wait) {
    const std::filesystem::path file = dir / kFile;
    // Non-blocking and not through a link: whatever stands at the name can
    // neither hang the game nor send the lock elsewhere.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    int error = errno;
    if (fd_ < 0 && error == EACCES) {
        fd_ = ::open(file.c_str(), O_RDONLY | flags);  // a lock needs no write
        if (errno != ENOENT) error = errno;  // else the folder is what refused
    }
    if (fd_ < 0) {
        why_ = "cannot open the lock file " + file.string() + ": " + std::strerror(error);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        why_ = "the lock file " + file.string() + " is not a file";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            why_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why_ = "another game has held the lock on " + file.string() + " for over " + std::to_string(wait.count()) +
                " ms";
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

// Closing the file lets the lock go.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
#endif
