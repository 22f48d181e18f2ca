// The order of a save's system calls, which no crash test can see on a
// machine that does not lose power: the data reaches the disk (fsync) before
// the rename makes it the file, and the folder is synced after the rename so
// that the rename itself lasts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

#include "core/keepers.h"
#include "platform/files/file_calls.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// Each call as "op NAME": the file's or folder's name, by the path it was opened by.
std::vector<std::string> calls;
std::map<int, std::string> opened;
FileCalls real;

std::string name_of(const char* path) {
    const std::string name = fs::path(path).filename().string();
    return name.empty() || name == "." ? "<folder>" : name;
}
std::string folder_or(const char* path, int flags) { return flags & O_DIRECTORY ? "<folder>" : name_of(path); }

int watched_open(const char* path, int flags, mode_t mode) {
    const int fd = real.open(path, flags, mode);
    if (fd >= 0) {
        opened[fd] = folder_or(path, flags);
        calls.push_back("open " + opened[fd]);
    }
    return fd;
}
ssize_t watched_write(int fd, const void* data, size_t size) {
    // A write in pieces is one write.
    const std::string call = "write " + opened[fd];
    if (calls.empty() || calls.back() != call) calls.push_back(call);
    return real.write(fd, data, size);
}
int watched_fsync(int fd) {
    calls.push_back("fsync " + opened[fd]);
    return real.fsync(fd);
}
int watched_rename(const char* from, const char* to) {
    calls.push_back("rename " + name_of(from) + " " + name_of(to));
    return real.rename(from, to);
}
int watched_close(int fd) {
    calls.push_back("close " + opened[fd]);
    opened.erase(fd);
    return real.close(fd);
}

// Puts the watching calls in place of the real ones while it lives.
struct Watching {
    Watching() {
        real = file_calls();
        calls.clear();
        file_calls() = {watched_open, watched_write, watched_fsync, watched_rename, watched_close};
    }
    ~Watching() { file_calls() = real; }
};

// The calls of one whole save of file, in order.
std::vector<std::string> save_of(const std::string& file) {
    const std::string tmp = file + ".tmp";
    return {"open " + tmp,   "write " + tmp,   "fsync " + tmp,  "close " + tmp, "rename " + tmp + " " + file,
            "open <folder>", "fsync <folder>", "close <folder>"};
}

// The calls from the opening of file's temporary file on, as many as a save makes.
std::vector<std::string> calls_from(const std::string& file) {
    auto at = std::find(calls.begin(), calls.end(), "open " + file + ".tmp");
    const auto n = std::min<std::ptrdiff_t>(calls.end() - at, static_cast<std::ptrdiff_t>(save_of(file).size()));
    return {at, at + n};
}
}  // namespace

TEST(SaveCalls, EachSaveWritesSyncsRenamesThenSyncsTheFolder) {
    const struct {
        const char* name;
        const char* before;  // what xyz.ini holds first, or null for a first start
        std::vector<std::string> saved;  // the files the rise writes, in order
    } rows[] = {
        {"first start", nullptr, {"xyz.ini"}},
        {"a clean file", "[score]\nhighscore=1\n", {"xyz.ini"}},
        // Its bytes kept aside first, by a save of their own.
        {"a damaged file", "[score]\nhighscore=satu\n", {"xyz.ini.damaged", "xyz.ini"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        if (row.before) dir.write("xyz.ini", row.before);
        Play play(dir.path());
        play.run("frames 1\n");
        std::vector<std::string> seen;
        {
            Watching watching;
            play.g().skor = 5;
            play.run("frames 1\n");
            seen = calls;
        }
        calls = seen;
        for (const std::string& file : row.saved) EXPECT_EQ(calls_from(file), save_of(file)) << file;
        // Nothing else is renamed: each rename is one of those saves'.
        EXPECT_EQ(
            std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("rename ", 0) == 0; }),
            static_cast<std::ptrdiff_t>(row.saved.size()));
        EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, 5);
    }
}
