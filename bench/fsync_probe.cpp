// Preloaded into a program, counts the calls that wait for the disk (fsync
// and fdatasync) and, at its end, adds the count to the file named by
// TERKA_FSYNC_COUNT, so that a run says how often it made its data safe.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long> calls{0};

struct Report {
    ~Report() {
        if (const char* file = std::getenv("TERKA_FSYNC_COUNT"))
            if (FILE* f = std::fopen(file, "a")) {
                std::fprintf(f, "%ld\n", calls.load());
                std::fclose(f);
            }
    }
} report;

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto f = real<int (*)(int)>("fsync");
    ++calls;
    return f(fd);
}

extern "C" int fdatasync(int fd) {
    static auto f = real<int (*)(int)>("fdatasync");
    ++calls;
    return f(fd);
}
