#pragma once
// The system calls by which a save reaches the disk, in one table: the store
// makes them through it, so that a test can see their order (the data synced
// before the rename that makes it the file, the folder synced after it).
#include <sys/types.h>

#include <cstddef>

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*close)(int fd);
};

// The real calls, unless a test has put others in their place.
FileCalls& file_calls();
