/*
 * Counts heap allocations by replacing the global operator new, and sets up games for benchmarks
 * to step with synthetic pointer input.
 */
#include "bench_support.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <stdexcept>

#include "content/load.h"

std::atomic<long long> g_allocations{0};

Input drag_input(long long i) {
    Input in;
    in.pointer_down = (i % 120) < 100;
    in.x = 216;
    // Swings between 184 and 584; i = 0 gives 384.
    in.y = 384 + 200 * std::sin(static_cast<double>(i) * 0.05);
    return in;
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so zero bytes become one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

const Content& bench_content() {
    static const Content content = [] {
        std::string error;
        auto c = load_content(std::filesystem::path(TERKA_SOURCE_DIR) / "content", error);
        // Throwing leaves the static uninitialised, so a later call loads again.
        if (!c) throw std::runtime_error(error);
        return *c;
    }();
    return content;
}

std::filesystem::path bench_data_dir() {
    static std::mt19937 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / ("terka-bench-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Needs the header's member order: renderer and quiet come before platform, platform before game.
BenchGame::BenchGame() : platform(quiet.platform_for(renderer)), game(platform, bench_content()) { game.start(); }

void BenchGame::open(std::string_view screen, long long skor) {
    // Set first, so the step below already sees this level.
    game.g.skor = skor;
    game.world.goto_screen(screen);
    game.world.step({});
}
