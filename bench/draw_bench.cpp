// Drawing cost per frame in the window's renderer: SDL's software renderer
// drawing into a surface at 1, 2 and 3 pixels a unit (a phone draws at 2.6
// to 3). Each iteration runs one frame of logic, paints it and presents it,
// as the window does; a frame the renderer finds unchanged is not painted,
// and the share of frames that were is a counter beside the time.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "core/catalogue.h"
#include "draw_screens.h"
#include "engine/draw_list.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"

namespace {
struct SdlOnce {
    SdlOnce() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window has it
        if (SDL_Init(0) != 0 || TTF_Init() != 0) throw std::runtime_error("SDL or SDL_ttf would not start");
    }
};

struct Surface {
    explicit Surface(int k) {
        static SdlOnce once;
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth * k, kDisplayHeight * k, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) throw std::runtime_error(SDL_GetError());
        SDL_RenderSetLogicalSize(renderer.get(), kDisplayWidth, kDisplayHeight);
    }
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;  // goes before its surface
};

Fonts& open_fonts() {
    static Fonts f;
    static bool opened = [] {
        std::string error;
        if (!f.open(error)) throw std::runtime_error(error);
        return true;
    }();
    (void)opened;
    return f;
}

struct DrawGame {
    explicit DrawGame(int k)
        : surface(k),
          look(bench_content()),
          renderer(surface.renderer.get(), open_fonts(), look),
          platform(quiet.platform_for(drawn)),
          game(platform, bench_content()) {
        game.start();
    }
    Surface surface;
    GameLook look;
    SdlRenderer renderer;
    DrawList drawn;
    QuietServices quiet;
    Platform platform;
    Game game;
};

// One screen as the benchmark plays it.
struct Scene {
    DrawGame d;
    std::string_view screen;
    bool drag;
    long long i = 0, painted = 0;
    Scene(int k, const DrawScreen& s) : d(k), screen(s.screen), drag(s.drag) {
        d.game.g.skor = s.skor;
        d.game.world.goto_screen(s.screen);
        d.game.world.step({});
        if (s.hint_board) {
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
        painted = 0;
    }
    void frame() {
        Input in = drag ? drag_input(i++) : Input{};
        d.game.world.step(in);
        if (d.renderer.paint(d.drawn.last(d.game.world.screen()), nullptr)) {
            SDL_RenderPresent(d.surface.renderer.get());
            ++painted;
        }
    }
};

// `whole`: every frame painted whole, as a screen's first frame is.
void run(benchmark::State& state, const DrawScreen& s, bool whole) {
    Scene scene(static_cast<int>(state.range(0)), s);
    long long frames = 0;
    for (auto _ : state) {
        if (whole) scene.d.renderer.invalidate();
        scene.frame();
        ++frames;
    }
    state.counters["painted"] = frames ? static_cast<double>(scene.painted) / static_cast<double>(frames) : 0;
    state.counters["textures"] = static_cast<double>(scene.d.renderer.texture_count());
    if (scene.d.game.world.screen() != s.screen) state.SkipWithError("the screen changed under the benchmark");
}

// Frames that change, each timed alone: its paint and present; the logic
// that led to it, and its own step, untimed. `lead` steps (and paints) the
// game to the frame before the one timed and gives that frame's input; it is
// told whether the frame timed before it was painted.
template <class Lead>
void run_change(benchmark::State& state, const DrawScreen& s, Lead lead) {
    Scene scene(static_cast<int>(state.range(0)), s);
    long long timed = 0, painted = 0;
    bool was_painted = true;
    for (auto _ : state) {
        state.PauseTiming();
        Input in = lead(scene, was_painted);
        scene.d.game.world.step(in);
        FrameView f = scene.d.drawn.last(scene.d.game.world.screen());
        state.ResumeTiming();
        was_painted = scene.d.renderer.paint(f, nullptr);
        if (was_painted) {
            SDL_RenderPresent(scene.d.surface.renderer.get());
            ++painted;
        }
        ++timed;
    }
    state.counters["painted"] = timed ? static_cast<double>(painted) / static_cast<double>(timed) : 0;
    if (scene.d.game.world.screen() != s.screen) state.SkipWithError("the screen changed under the benchmark");
}

// A tap on an entity: pressed in one frame, let go in the next.
Input tap_at(Scene& scene, std::string_view type, bool down) {
    Entity* e = scene.d.game.world.find(type);
    if (!e) throw std::logic_error("no " + std::string(type) + " on the screen");
    Rect a = e->area();
    return Input{down, a.centre_x(), a.centre_y() - scene.d.game.world.view_top(), false};
}

// Steps and paints one frame.
void shown_frame(Scene& scene, const Input& in) {
    scene.d.game.world.step(in);
    if (scene.d.renderer.paint(scene.d.drawn.last(scene.d.game.world.screen()), nullptr))
        SDL_RenderPresent(scene.d.surface.renderer.get());
}

bool shows(const FrameView& f, std::string_view sprite) {
    for (const Drawable& d : f.items)
        if (d.kind == Drawable::Kind::Sprite && d.sprite.name == sprite && d.x > -d.sprite.width && d.x < kDisplayWidth)
            return true;
    return false;
}

const DrawScreen& screen_named(std::string_view name) {
    for (const DrawScreen& s : draw_screens())
        if (s.name == name) return s;
    throw std::logic_error("no such screen");
}

// The level's screen opened afresh (its textures already made), and the
// inputs that lead to a sprite first showing: the frame timed is the one it
// first shows in. How many steps that takes is found once.
struct FirstShown {
    const DrawScreen& s;
    std::function<std::vector<Input>(Scene&)> inputs;  // after the screen opened
    std::string_view sprite;
    std::size_t steps = 0;  // 1 + the index of the input whose step shows it
    Input operator()(Scene& scene, bool) {
        Game& game = scene.d.game;
        auto reopen = [&] {
            game.g.skor = s.skor;
            game.world.goto_screen(s.screen);
            for (int k = 0; k < 3; ++k) shown_frame(scene, {});
        };
        if (steps == 0) {
            reopen();
            std::vector<Input> in = inputs(scene);
            for (std::size_t i = 0; i < in.size() && steps == 0; ++i) {
                shown_frame(scene, in[i]);
                if (shows(scene.d.drawn.last(game.world.screen()), sprite)) steps = i + 1;
            }
            if (steps == 0) throw std::logic_error(std::string(sprite) + " never shows");
        }
        reopen();
        std::vector<Input> in = inputs(scene);
        for (std::size_t i = 0; i + 1 < steps; ++i) shown_frame(scene, in[i]);
        return in[steps - 1];
    }
};

// A letter typed: its key pressed, let go (the letter shows), then the
// delete key pressed and let go; each of the four frames timed in turn,
// but for those that, once seen, change nothing (they are stepped untimed).
void BM_ChangeTypedLetter(benchmark::State& state) {
    long long i = 0;
    int still[4] = {0, 0, 0, 0};  // 1: the frame of this phase was not painted
    run_change(state, screen_named("Riddle"), [&](Scene& scene, bool was_painted) {
        if (i > 0 && !was_painted) still[(i - 1) % 4] = 1;
        auto input = [&scene](long long n) { return tap_at(scene, n % 4 < 2 ? "o_key_A" : "o_hapus", n % 2 == 0); };
        for (int k = 0; k < 4 && still[i % 4]; ++k) shown_frame(scene, input(i++));
        return input(i++);
    });
}

// The frame a correct answer's tick first shows in: its answer typed and
// checked.
void BM_ChangeCorrectTick(benchmark::State& state) {
    const DrawScreen& s = screen_named("Riddle");
    run_change(state, s,
               FirstShown{s,
                          [&s](Scene& scene) {
                              std::vector<Input> in;
                              // Each key's place, found before anything is typed: the keys stand still.
                              for (char c : bench_content().answers[static_cast<std::size_t>(s.skor)]) {
                                  std::string key = c == '_'                        ? std::string("o_spasi")
                                      : std::isdigit(static_cast<unsigned char>(c)) ? std::string("o_key_angka_") + c
                                                                                    : std::string("o_key_") + c;
                                  in.push_back(tap_at(scene, key, true));
                                  in.push_back(tap_at(scene, key, false));
                              }
                              in.push_back(tap_at(scene, "o_cek_A", true));
                              in.push_back(tap_at(scene, "o_cek_A", false));
                              in.resize(in.size() + 60);
                              return in;
                          },
                          "spr_centang_benar"});
}

// The frame the hint board first shows in, after a tap on the hint button.
void BM_ChangeHintBoardOpens(benchmark::State& state) {
    const DrawScreen& s = screen_named("RiddleHintBoard");
    run_change(
        state, s,
        FirstShown{s,
                   [](Scene& scene) {
                       std::vector<Input> in{tap_at(scene, "o_petunjuk_A", true), tap_at(scene, "o_petunjuk_A", false)};
                       in.resize(in.size() + 30);
                       return in;
                   },
                   "spr_papan_besar"});
}

// The floor: one opaque display-sized copy, what any frame that changes
// everywhere costs at the least.
void BM_DrawFloor(benchmark::State& state) {
    int k = static_cast<int>(state.range(0));
    Surface s(k);
    sdl::SurfacePtr src(
        SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth * k, kDisplayHeight * k, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!src) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(src.get(), nullptr, 0xFF336699);
    sdl::TexturePtr t(SDL_CreateTextureFromSurface(s.renderer.get(), src.get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(s.renderer.get(), t.get(), nullptr, nullptr);
        SDL_RenderPresent(s.renderer.get());
    }
}

// Every drawing benchmark runs at densities 1 to 3, in milliseconds, three times.
void at_densities(benchmark::internal::Benchmark* b, double min_time) {
    b->Arg(1)
        ->Arg(2)
        ->Arg(3)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(min_time)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

const bool registered = [] {
    for (const DrawScreen& s : draw_screens()) {
        std::string name = "BM_Draw" + std::string(s.name);
        at_densities(benchmark::RegisterBenchmark(name.c_str(), [&s](benchmark::State& st) { run(st, s, false); }),
                     0.2);
    }
    // What the frame that opens the hint board costs: painted whole.
    at_densities(benchmark::RegisterBenchmark("BM_DrawWholeRiddleHintBoard",
                                              [](benchmark::State& st) {
                                                  for (const DrawScreen& s : draw_screens())
                                                      if (s.name == "RiddleHintBoard") run(st, s, true);
                                              }),
                 0.2);
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> changes[] = {{"BM_ChangeTypedLetter", BM_ChangeTypedLetter},
                                                     {"BM_ChangeCorrectTick", BM_ChangeCorrectTick},
                                                     {"BM_ChangeHintBoardOpens", BM_ChangeHintBoardOpens}};
    for (auto [name, fn] : changes) at_densities(benchmark::RegisterBenchmark(name, fn), 0.1);
    at_densities(benchmark::RegisterBenchmark("BM_DrawFloor", BM_DrawFloor), 0.2);
    return true;
}();
}  // namespace

const std::vector<DrawScreen>& draw_screens() {
    static const std::vector<DrawScreen> screens = {
        {"Title", "r_home", 0, false, false},
        {"LevelMap", "r_level", 0, false, true},
        {"Riddle", level_screen(1), 1, false, false},
        {"RiddleHintBoard", level_screen(1), 1, true, false},
        {"Riddle50HintBoard", level_screen(50), 50, true, false},
        {"Motion", level_screen(97), 97, false, false},
        {"PictureSum", level_screen(98), 98, false, false},
        {"Padlock", level_screen(99), 99, false, false},
        {"Crossing", level_screen(100), 100, false, false},
        {"Results", "r_SKOR", 129, false, false},
    };
    return screens;
}

// Each screen after its warm-up, as BMP files NAME_K.bmp, to compare the
// look before and after a change in the renderer.
int write_draw_screens(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (int k = 1; k <= 3; ++k)
        for (const DrawScreen& s : draw_screens()) {
            Scene scene(k, s);
            auto file = dir / (std::string(s.name) + "_" + std::to_string(k) + ".bmp");
            if (SDL_SaveBMP(scene.d.surface.surface.get(), file.string().c_str()) != 0) {
                std::fprintf(stderr, "terka_bench: cannot write %s: %s\n", file.string().c_str(), SDL_GetError());
                return 1;
            }
        }
    return 0;
}
