// The benchmarks, or with --write-playthrough FILE the playthrough script
// that scripts/bench times through the terka executable.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>

#include "playthrough_script.h"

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
