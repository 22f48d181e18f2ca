// Logic cost per frame: the runtime and the game's handlers, no drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_support.h"
#include "floor_entities.h"

namespace {
void run_screen(benchmark::State& state, std::string_view screen, long long skor) {
    BenchGame b;
    b.open(screen, skor);
    World& w = b.game.world;
    long long i = 0;
    // Past the first allocations: on a riddle screen a release now and then
    // types a key, and the typed answer outgrows its first buffer once, on
    // its way to the 30-character limit.
    for (int warm = 0; warm < 24000; ++warm) w.step(drag_input(i++));
    // Counted over a stretch of frames of their own: the benchmark library
    // allocates now and then around its timed loop.
    constexpr int kCounted = 4800;
    long long before = g_allocations.load();
    for (int k = 0; k < kCounted; ++k) w.step(drag_input(i++));
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / kCounted;
    for (auto _ : state) w.step(drag_input(i++));
    state.counters["entities"] = static_cast<double>(w.entities().size());
    if (w.screen() != screen) state.SkipWithError("the screen changed under the benchmark");
}

void BM_FrameLevelMap(benchmark::State& s) { run_screen(s, "r_level", 0); }
void BM_FrameRiddle(benchmark::State& s) { run_screen(s, "r_soal", 1); }
void BM_FrameMotion(benchmark::State& s) { run_screen(s, "r_gerak", 97); }

// The floor: the smallest loop doing the same work as the level map frame
// under a dragging pointer. Each frame the runtime reaches every entity in
// three handler phases (hold-anywhere while the pointer is held, Frame, Draw);
// the floor walks the same number of entities three times and makes one empty
// virtual call on each, through pointers the compiler cannot see through. The
// phases that only test a field (timers, animation) or run on a pointer edge
// are left out, so the floor is a lower bound.
void BM_FloorLevelMap(benchmark::State& state) {
    size_t n;
    {
        BenchGame b;
        b.open("r_level", 0);
        n = b.game.world.entities().size();
    }
    auto entities = make_floor_entities(n);
    constexpr int kPhases = 3;
    for (auto _ : state) {
        for (int phase = 0; phase < kPhases; ++phase)
            for (auto& e : entities) e->handler();
        benchmark::ClobberMemory();
    }
    state.counters["entities"] = static_cast<double>(n);
}
}  // namespace

// The fastest of the runs too: a loaded machine only ever adds time, to the
// frame and its floor alike.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
#define LOGIC_BENCH(f) BENCHMARK(f)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true)
LOGIC_BENCH(BM_FrameLevelMap);
LOGIC_BENCH(BM_FrameRiddle);
LOGIC_BENCH(BM_FrameMotion);
LOGIC_BENCH(BM_FloorLevelMap);
