#include <cstdio>

#include "app/windowed.h"

// Built when SDL2 is not available: only the headless game exists.
int run_windowed(const Options&, std::future<LoadedContent>&, const std::filesystem::path&,
                 const std::vector<Command>&) {
    std::fprintf(stderr, "terka: this build has no window; run with --headless\n");
    return 1;
}

std::filesystem::path sdl_pref_path() { return {}; }
