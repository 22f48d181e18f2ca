// The window paints only what changed since the frame before, or nothing:
// whatever it leaves, the picture must be the frame painted whole. The game
// is played through screens that change in small places (keys, the hint
// board, a toast fading) and everywhere (the drifting title, the map
// dragged), and each frame is compared with a renderer that paints it whole.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "core/catalogue.h"
#include "core/game.h"
#include "engine/draw_list.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "support.h"

namespace {
// Pixels painted in software, or (gpu) by a GL renderer in a hidden window
// of SDL's offscreen driver, read back after each paint.
struct Target {
    Target(int k, bool gpu) {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth * k, kDisplayHeight * k, 32, SDL_PIXELFORMAT_ARGB8888));
        if (gpu) {
            window.reset(SDL_CreateWindow("repaint", 0, 0, kDisplayWidth * k, kDisplayHeight * k, SDL_WINDOW_HIDDEN));
            if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        } else {
            renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        }
        if (renderer) SDL_RenderSetLogicalSize(renderer.get(), kDisplayWidth, kDisplayHeight);
    }
    void show() {
        if (window)
            SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
        SDL_RenderPresent(renderer.get());
    }
    sdl::SurfacePtr surface;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
};

struct Fixture {
    explicit Fixture(int k, bool gpu = false) : by_change(k, gpu), whole(k, gpu), gpu_(gpu) {
        SDL_Init(0);
        TTF_Init();
        std::string error;
        EXPECT_TRUE(fonts.open(error)) << error;
        changed = std::make_unique<SdlRenderer>(by_change.renderer.get(), fonts, look);
        fresh = std::make_unique<SdlRenderer>(whole.renderer.get(), fonts, look);
        game.start();
    }
    // One frame of logic, painted both ways; the number of pixels that differ.
    long long frame(const Input& in, const Toast* toast = nullptr) {
        game.world.step(in);
        FrameView f = drawn.last(game.world.screen());
        if (changed->paint(f, toast)) by_change.show();
        if (gpu_)  // nothing kept from the frames before
            fresh = std::make_unique<SdlRenderer>(whole.renderer.get(), fonts, look);
        fresh->invalidate();
        fresh->paint(f, toast);
        whole.show();
        long long differ = 0;
        SDL_Surface *a = by_change.surface.get(), *b = whole.surface.get();
        for (int y = 0; y < a->h; ++y) {
            auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) differ += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
        }
        return differ;
    }
    Input tap_on(std::string_view type, bool down) {
        Entity* e = game.world.find(type);
        EXPECT_NE(e, nullptr) << type;
        if (!e) return {};
        Rect a = e->area();
        return Input{down, a.centre_x(), a.centre_y() - game.world.view_top(), false};
    }
    Target by_change, whole;
    bool gpu_;
    Fonts fonts;
    GameLook look{testing_support::game_content()};
    std::unique_ptr<SdlRenderer> changed, fresh;
    DrawList drawn;
    testing_support::FreshFolder folder;
    RecordingPlatform rec{folder.files, Os::Desktop, {.renderer = &drawn}};
    Game game{rec.platform, testing_support::game_content()};
};
}  // namespace

// The game played through screens that change in small places and
// everywhere, each frame compared with the frame painted whole.
void play_and_compare(Fixture& f, int k) {
    auto expect_frames = [&](const char* what, int n, auto input, const Toast* toast = nullptr) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(f.frame(input(i), toast), 0) << what << ", frame " << i << ", density " << k;
    };
    auto none = [](int) { return Input{}; };
    expect_frames("the title drifting", 12, none);
    expect_frames("the start button pressed", 2, [&](int i) { return f.tap_on("o_mulai", i == 0); });
    expect_frames("to the map", 30, none);
    // Dragged up and down, held and let go: the map scrolls, then stands.
    expect_frames("the map dragged", 40, [](int i) {
        return Input{i < 30, 216, 600 - 12.5 * (i < 15 ? i : 30 - i), false};
    });
    expect_frames("the first level pressed", 2, [&](int i) { return f.tap_on(level_button_type(1), i == 0); });
    expect_frames("to the riddle", 30, none);
    for (const char* key : {"o_key_R", "o_key_U"})
        expect_frames(key, 4, [&](int i) { return i < 2 ? f.tap_on(key, i == 0) : Input{}; });
    Toast toast{"Sebentar", 12};
    for (int i = 0; i < 14; ++i, --toast.frames_left)
        ASSERT_EQ(f.frame({}, &toast), 0) << "a toast fading, frame " << i;
    expect_frames("the hint board opened", 2, [&](int i) { return f.tap_on("o_petunjuk_A", i == 0); });
    expect_frames("the hint board up", 20, none);
    expect_frames("the hint board closed", 2, [&](int i) { return f.tap_on("o_tutup", i == 0); });
    expect_frames("back on the riddle", 10, none);
}

TEST(WindowRepaint, AFramePaintedWhereItChangedIsTheFramePaintedWhole) {
    for (int k : {1, 2}) {
        Fixture f(k);
        ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
        play_and_compare(f, k);
    }
}

// On a GPU every changed frame is painted whole, but what one screen leaves
// is kept for the next: the map's tall backdrop texture is painted over with
// the level's, and the lines typed before are let go.
TEST(WindowRepaint, AScreenPaintedWithTheLastScreensTexturesIsTheScreenPaintedFresh) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Fixture f(1, true);
        ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(f.by_change.renderer.get(), &info);
        if (info.flags & SDL_RENDERER_SOFTWARE) GTEST_SKIP() << "no GL renderer here";
        play_and_compare(f, 1);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
