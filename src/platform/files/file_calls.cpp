/*
 * Keeps one shared table of the system calls that saving goes through.
 */
#include "platform/files/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
// ::open is variadic, so this wrapper gives the table a fixed three-argument signature.
int open_file(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
}  // namespace

FileCalls& file_calls() {
    static FileCalls calls{open_file, ::write, ::fsync, ::rename, ::close};
    return calls;
}
