// Drawing cost per frame in the window's renderer: SDL's software renderer
// drawing into a surface, at the logical size and at twice it (a high-density
// phone). Each iteration runs one frame of logic, paints it and flushes it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "bench_support.h"
#include "engine/draw_list.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"

namespace {
struct SdlOnce {
    SdlOnce() {
        if (SDL_Init(0) != 0 || TTF_Init() != 0) throw std::runtime_error("SDL or SDL_ttf would not start");
    }
};

struct Surface {
    explicit Surface(int k) {
        static SdlOnce once;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth * k, kDisplayHeight * k, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) throw std::runtime_error(SDL_GetError());
        SDL_RenderSetLogicalSize(renderer.get(), kDisplayWidth, kDisplayHeight);
    }
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;  // goes before its surface
};

struct DrawGame {
    explicit DrawGame(int k) : surface(k), look(bench_content()), renderer(surface.renderer.get(), open_fonts(), look),
          platform(quiet.platform_for(drawn)), game(platform, bench_content()) {
        renderer.prepare_pictures();
        game.start();
    }
    // Paints the last frame the game drew, as the window does.
    void paint() { renderer.paint(drawn.last(game.world.screen()), nullptr); }
    static Fonts& open_fonts() {
        static Fonts f;
        static bool opened = [] {
            std::string error;
            if (!f.open(error)) throw std::runtime_error(error);
            return true;
        }();
        (void)opened;
        return f;
    }
    Surface surface;
    GameLook look;
    SdlRenderer renderer;
    DrawList drawn;
    QuietServices quiet;
    Platform platform;
    Game game;
};

void run(benchmark::State& state, std::string_view screen, long long skor, bool hint_board) {
    DrawGame d(static_cast<int>(state.range(0)));
    d.game.g.skor = skor;
    d.game.world.goto_screen(screen);
    d.game.world.step({});
    long long i = 0;
    auto frame = [&] {
        Input in = screen == "r_level" ? drag_input(i++) : Input{};
        d.game.world.step(in);
        d.paint();
        SDL_RenderPresent(d.surface.renderer.get());
    };
    if (hint_board) {
        // Opens the board with a tap on the hint button.
        if (Entity* e = d.game.world.find("o_petunjuk_A")) {
            Rect a = e->area();
            Input in{true, a.centre_x(), a.centre_y(), false};
            d.game.world.step(in);
            in.pointer_down = false;
            d.game.world.step(in);
        }
    }
    for (int warm = 0; warm < 60; ++warm) frame();  // every texture made
    for (auto _ : state) frame();
    state.counters["textures"] = static_cast<double>(d.renderer.texture_count());
    if (d.game.world.screen() != screen) state.SkipWithError("the screen changed under the benchmark");
}

void BM_DrawLevelMap(benchmark::State& s) { run(s, "r_level", 0, false); }
void BM_DrawRiddle(benchmark::State& s) { run(s, "r_soal", 1, false); }
void BM_DrawRiddleHintBoard(benchmark::State& s) { run(s, "r_soal", 1, true); }
void BM_DrawMotion(benchmark::State& s) { run(s, "r_gerak", 97, false); }
void BM_DrawTitle(benchmark::State& s) { run(s, "r_home", 0, false); }
}  // namespace

// Argument: pixels per logical unit (1: 432 x 768, 2: 864 x 1536).
#define DRAW_BENCH(f) BENCHMARK(f)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
DRAW_BENCH(BM_DrawLevelMap);
DRAW_BENCH(BM_DrawRiddle);
DRAW_BENCH(BM_DrawRiddleHintBoard);
DRAW_BENCH(BM_DrawMotion);
DRAW_BENCH(BM_DrawTitle);
