// The benchmarks; or the tools scripts/bench uses around them:
//   --write-playthrough FILE   the 128-level playthrough script
//   --run N PROGRAM ARGS...    runs a program N times (output dropped) and
//                              prints its median wall time and peak memory
//   --screens DIR              each screen of the drawing benchmark as BMPs
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string_view>
#include <vector>

#include "draw_screens.h"
#include "playthrough_script.h"

namespace {
// Wall time from just before the fork to the child's end, and the child's
// peak resident memory.
int run_program(int times, char** argv) {
    std::vector<double> ms;
    long peak_kib = 0;
    for (int k = 0; k < times; ++k) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = ::fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::execvp(argv[0], argv);
            std::perror(argv[0]);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) != pid) return 1;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        peak_kib = std::max(peak_kib, usage.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "terka_bench: %s ended with status %d\n", argv[0], status);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median_ms=%.2f min_ms=%.2f peak_kib=%ld\n", ms[ms.size() / 2], ms.front(), peak_kib);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--write-playthrough") {
        try {
            std::ofstream(argv[2], std::ios::binary) << make_playthrough_script();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "terka_bench: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--screens") return write_draw_screens(argv[2]);
    if (argc >= 4 && std::string_view(argv[1]) == "--run")
        return run_program(std::max(1, std::atoi(argv[2])), argv + 3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
