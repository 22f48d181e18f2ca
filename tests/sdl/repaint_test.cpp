// The window paints only what changed since the frame before, or nothing:
// whatever it leaves, the picture must be the frame painted whole. The game
// is played through screens that change in small places (keys, the hint
// board, a toast fading) and everywhere (the drifting title, the map
// dragged), and each frame is compared with a renderer that paints it whole.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/catalogue.h"
#include "core/game.h"
#include "engine/draw_list.h"
#include "engine/timing.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "riddle/keyboard.h"
#include "support.h"

namespace {
// Pixels painted in software, or (gpu) by a GL renderer in a hidden window
// of SDL's offscreen driver, read back after each paint.
struct Target {
    Target(double k, bool gpu) {
        int w = static_cast<int>(std::lround(kDisplayWidth * k)), h = static_cast<int>(std::lround(kDisplayHeight * k));
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (gpu) {
            window.reset(SDL_CreateWindow("repaint", 0, 0, w, h, SDL_WINDOW_HIDDEN));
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
    explicit Fixture(double k, bool gpu = false) : by_change(k, gpu), whole(k, gpu), gpu_(gpu) {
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
        return paint(drawn.last(game.world.screen()), toast);
    }
    long long paint(const FrameView& f, const Toast* toast = nullptr) {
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
    RecordingPlatform rec{Platform{.renderer = drawn, .store = folder.files}};
    Game game{rec.platform, testing_support::game_content()};
};
}  // namespace

// The game played through screens that change in small places and
// everywhere, each frame compared with the frame painted whole.
void play_and_compare(Fixture& f, double k) {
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
    // Opened while a toast fades.
    Toast over{"Sebentar", 8};
    for (int i = 0; i < 8; ++i, --over.frames_left)
        ASSERT_EQ(f.frame(i < 2 ? f.tap_on("o_petunjuk_A", i == 0) : Input{}, &over), 0)
            << "the hint board opened under a toast, frame " << i << ", density " << k;
    expect_frames("the hint board closed again", 2, [&](int i) { return f.tap_on("o_tutup", i == 0); });
    // The answer typed whole and checked: the tick and the confetti come.
    std::vector<std::string> keys{"o_hapus", "o_hapus"};
    for (char c : f.game.content.answers[1]) keys.push_back(c == '_' ? "o_spasi" : std::string(key_for(c)->type));
    keys.push_back("o_cek_A");
    for (const std::string& key : keys) expect_frames(key.c_str(), 2, [&](int i) { return f.tap_on(key, i == 0); });
    expect_frames("the answer's tick and confetti", 24, none);
}

TEST(WindowRepaint, AFramePaintedWhereItChangedIsTheFramePaintedWhole) {
    // 360 / 432: a phone's page without WebGL, a canvas of one pixel a CSS
    // pixel, where a unit is less than a pixel.
    for (double k : {360.0 / 432, 1.0, 1.5, 2.0}) {
        Fixture f(k);
        ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
        play_and_compare(f, k);
    }
}

// What comes into view is drawn over what the window holds, so what was
// shown above it there is painted again: a button drawn after the board and
// a toast, each standing where the board comes.
TEST(WindowRepaint, WhatComesIntoViewUnderWhatWasShownAboveItIsTheFramePaintedWhole) {
    // At 2.5 a unit is no whole number of pixels: what came is painted from the backdrop up.
    for (double k : {2.0, 2.5}) {
        Fixture f(k);
        ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
        auto steps = [&](int n, std::string_view tap = {}) {
            for (int i = 0; i < n; ++i) f.frame(!tap.empty() && i < 2 ? f.tap_on(tap, i == 0) : Input{});
        };
        steps(2, "o_mulai"), steps(30), steps(2, level_button_type(1)), steps(30);
        std::string screen = f.game.world.screen();
        auto items = [&] {
            std::span<const Drawable> v = f.drawn.last(screen).items;
            return std::vector<Drawable>(v.begin(), v.end());
        };
        std::vector<Drawable> closed = items();
        steps(4, "o_petunjuk_A");
        std::vector<Drawable> open = items();
        auto named = [](std::vector<Drawable>& v, std::string_view name) -> Drawable& {
            auto it = std::find_if(v.begin(), v.end(), [&](const Drawable& d) { return d.sprite.name == name; });
            EXPECT_NE(it, v.end()) << name;
            return *it;
        };
        auto frame = [&](const std::vector<Drawable>& v) { return FrameView{screen, 0, v}; };
        ASSERT_GT(&named(open, "spr_petunjuk") - open.data(), &named(open, "spr_tirai_hitam") - open.data());
        named(closed, "spr_petunjuk").x = 330, named(closed, "spr_petunjuk").y = 10;  // over the curtain alone
        named(open, "spr_petunjuk") = named(closed, "spr_petunjuk");
        EXPECT_EQ(f.paint(frame(closed)), 0);
        EXPECT_EQ(f.paint(frame(open)), 0) << "the board came under the hint button, density " << k;
        Toast toast{"Sebentar", 30};  // not fading: the same in both frames
        named(open, "spr_tirai_hitam").y += 300;
        EXPECT_EQ(f.paint(frame(closed), &toast), 0);
        EXPECT_EQ(f.paint(frame(open), &toast), 0) << "the board came under a toast, density " << k;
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

// Art painted ahead while a screen stands (the level's backdrop and keys on
// the map, the hint board on a level) is the art the next screen draws: its
// frames are the frames painted whole, band edges and all.
TEST(WindowRepaint, ArtPaintedAheadIsTheArtTheNextScreenDraws) {
    for (double k : {360.0 / 432, 2.5}) {
        Fixture f(k);
        ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
        auto steps = [&](const char* what, int n, std::string_view tap = {}) {
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(f.frame(!tap.empty() && i < 2 ? f.tap_on(tap, i == 0) : Input{}), 0)
                    << what << ", frame " << i << ", density " << k;
        };
        auto ahead = [&](const char* where) {
            long long before = f.changed->texture_count();
            f.changed->work_ahead(1e9);
            EXPECT_GT(f.changed->texture_count(), before)
                << "nothing was painted ahead on " << where << ", density " << k;
        };
        steps("the title", 2);
        ahead("the title");
        steps("to the map", 32, "o_mulai");
        ahead("the map");
        steps("to the riddle", 32, level_button_type(1));
        ahead("the riddle");
        steps("the hint board opened", 20, "o_petunjuk_A");
    }
}

// In pieces (a page's way), the title's own art listed to paint ahead is
// left out of its first frame, and once made, the same frame shows it all:
// the frame painted whole.
TEST(WindowRepaint, ArtLeftOutOfAFrameInPiecesComesInALaterOne) {
    Fixture f(360.0 / 432);
    ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
    f.changed->paint_in_pieces(true);
    EXPECT_GT(f.frame({}), 0) << "the first frame left nothing out";
    EXPECT_GT(f.frame({}), 0) << "the second frame left nothing out";
    f.changed->work_ahead(1e9);
    EXPECT_EQ(f.paint(f.drawn.last(f.game.world.screen())), 0) << "the art made ahead did not come";
    for (int i = 0; i < 12; ++i) ASSERT_EQ(f.frame({}), 0) << "the title drifting, frame " << i;
}

// In pieces, the title's art listed to paint ahead is all the art its moving
// name and button show: once it is made, a whole turn of their frames paints
// nothing in a frame, which on a slow phone would be a long one.
TEST(WindowRepaint, TheTitlesArtPaintedAheadIsAllItsMovingFramesShow) {
    Fixture f(2.5);
    ASSERT_TRUE(f.by_change.renderer && f.whole.renderer) << SDL_GetError();
    f.changed->paint_in_pieces(true);
    f.frame({});
    f.changed->work_ahead(1e9);
    long long made = f.changed->texture_count();
    for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
        ASSERT_EQ(f.frame({}), 0) << "the title moving, frame " << i;
        ASSERT_EQ(f.changed->texture_count(), made) << "art painted in the title's frame " << i;
    }
}
