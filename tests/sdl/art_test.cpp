// Every sprite on every screen is drawn by a painter of its own: no frame of
// a button, key or board comes out empty, and none is missing.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>
#include <string>

#include "core/catalogue.h"
#include "look/game_look.h"
#include "look/painters.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_canvas.h"
#include "riddle/answer_screen.h"
#include "support.h"

namespace {
// The share of pixels that are not transparent.
double coverage(SDL_Surface* s) {
    long long seen = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so the step to row y is made
        // in bytes before the pixels are read as 32-bit values.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // The top byte is alpha; 16 or less out of 255 counts as empty, so a faint haze does not
        // pass for a drawn pixel.
        for (int x = 0; x < s->w; ++x) seen += (row[x] >> 24) > 16;
    }
    SDL_UnlockSurface(s);
    return static_cast<double>(seen) / (static_cast<double>(s->w) * s->h);
}

// Fonts and look shared by the tests below. A constructor cannot use ASSERT_TRUE, so it records
// the result in opened, and each test that paints text-bearing art can stop on it. SDL_Init(0)
// starts no subsystem, as the painting goes to surfaces in memory.
struct Fixture {
    Fixture() {
        SDL_Init(0);
        TTF_Init();
        std::string error;
        opened = fonts.open(error);
        EXPECT_TRUE(opened) << error;
    }
    // Frame `frame` of the sprite as the window paints it, at one pixel per unit.
    sdl::SurfacePtr paint(const Sprite& s, int frame) {
        SdlCanvas c(s.width, s.height, 1, &fonts);
        look.paint_sprite(c, s, frame);
        return c.to_surface();
    }
    Fonts fonts;
    bool opened = false;
    GameLook look{testing_support::game_content()};
};
}  // namespace

TEST(WindowArt, EveryFrameOfEverySpriteOnEveryScreenShowsSomething) {
    Fixture f;
    ASSERT_TRUE(f.opened);
    testing_support::TempDir dir;
    testing_support::Play play(dir.path());
    std::set<std::string> done;
    int painted = 0;
    for (std::string_view screen : kScreens) {
        play.g().skor = 1;
        play.world().goto_screen(screen);
        play.run("frames 1\n");
        for (const auto& e : play.world().entities()) {
            const Sprite* s = e->sprite();
            if (!s || !done.insert(std::string(s->name)).second) continue;
            for (int frame = 0; frame < s->frames; ++frame) {
                if (f.look.glyph_frame(s->name, frame).shown()) continue;  // drawn from content
                if (s->name == "spr_ketik_disini" && frame == 2) continue;  // the prompt's gone look
                sdl::SurfacePtr surf = f.paint(*s, frame);
                ASSERT_NE(surf, nullptr) << s->name;
                EXPECT_EQ(surf->w, s->width) << s->name;
                EXPECT_EQ(surf->h, s->height) << s->name;
                EXPECT_GT(coverage(surf.get()), 0.05)
                    << s->name << " frame " << frame << " on " << screen << " is empty";
                ++painted;
            }
        }
    }
    EXPECT_GT(painted, 40) << "the screens had hardly any sprites";
}

// Every sprite that an entity of any screen shows, on every kind of level,
// has a painter of its own, or is drawn from the content in every frame.
TEST(WindowArt, EverySpriteAScreenPlacesHasItsPainter) {
    Fixture f;
    testing_support::TempDir dir;
    testing_support::Play play(dir.path());
    std::set<std::string> seen;
    for (std::string_view screen : kScreens)
        for (long long skor : {1, 97, 98, 99, 100}) {
            play.g().skor = skor;
            play.world().goto_screen(screen);
            play.run("frames 1\n");
            for (const auto& e : play.world().entities()) {
                const Sprite* s = e->sprite();
                if (!s || !seen.insert(std::string(s->name)).second || has_painter(s->name)) continue;
                for (int frame = 0; frame < s->frames; ++frame)
                    EXPECT_TRUE(f.look.glyph_frame(s->name, frame).shown())
                        << s->name << " (" << e->type_name() << " on " << screen << ") has no painter";
            }
        }
    EXPECT_GT(seen.size(), 30u) << "the screens had hardly any sprites";
}

// A sprite without a painter is painted as the fault it is: magenta, crossed
// out, the same in every frame, so that it passes for no button.
TEST(WindowArt, ASpriteWithoutAPainterIsPaintedAsAFault) {
    Fixture f;
    ASSERT_TRUE(f.opened);
    const Sprite s{"spr_tombol_baru_yang_belum_ada", 120, 56, 60, 28, 3};
    ASSERT_FALSE(has_painter(s.name));
    auto pixels = [&](int frame) {
        sdl::SurfacePtr surf = f.paint(s, frame);
        std::vector<Uint32> out;
        SDL_LockSurface(surf.get());
        for (int y = 0; y < surf->h; ++y)
            for (int x = 0; x < surf->w; ++x)
                out.push_back(
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch)[x]);
        SDL_UnlockSurface(surf.get());
        return out;
    };
    const std::vector<Uint32> first = pixels(0);
    long long magenta = 0;
    for (Uint32 v : first) magenta += (v & 0xFFFFFFu) == 0xFF00FFu && (v >> 24) == 255;
    EXPECT_GT(magenta, static_cast<long long>(first.size()) * 8 / 10);
    EXPECT_EQ(pixels(1), first) << "a pressed look";
    EXPECT_EQ(pixels(2), first) << "a locked look";
}

TEST(WindowArt, TheAnswerFieldStandsBehindTheTypedLineOfEveryAnswerScreenOnly) {
    Fixture f;
    struct Case {
        std::string_view screen;
        bool field;
    };
    const Case cases[] = {
        {"r_home", false},  {"r_level", false}, {"r_soal", true},   {"r_soal2", true},
        {"r_soal5", true},  {"r_soal8", true},  {"r_gerak", false}, {"r_m_gambar", true},
        {"r_gembok", true}, {"r_silang", true}, {"r_SKOR", false},
    };
    for (const Case& c : cases) {
        SdlCanvas canvas(kDisplayWidth, kDisplayHeight, 1, &f.fonts);
        f.look.paint_backdrop(canvas, c.screen);
        sdl::SurfacePtr s = canvas.to_surface();
        // The field's light blue rim, on its left end, level with the typed line.
        int y = static_cast<int>(answer_layout::kLineY) + 17;
        int x = static_cast<int>(answer_layout::kField.left) + 1;
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        EXPECT_EQ((v & 0xFFFFFF) == 0x9CC7EE, c.field) << c.screen << std::hex << " " << v;
    }
}
