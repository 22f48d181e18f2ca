// Every sprite on every screen is drawn: no frame of a button, key or board
// comes out empty, whether it has a painter of its own or the generic look.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>
#include <string>

#include "core/catalogue.h"
#include "look/game_look.h"
#include "look/painters.h"
#include "riddle/answer_screen.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/fonts.h"
#include "support.h"

namespace {
// The share of pixels that are not transparent.
double coverage(SDL_Surface* s) {
    long long seen = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) seen += (row[x] >> 24) > 16;
    }
    SDL_UnlockSurface(s);
    return static_cast<double>(seen) / (static_cast<double>(s->w) * s->h);
}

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
                EXPECT_GT(coverage(surf.get()), 0.05) << s->name << " frame " << frame << " on " << screen << " is empty";
                ++painted;
            }
        }
    }
    EXPECT_GT(painted, 40) << "the screens had hardly any sprites";
}

TEST(WindowArt, UnknownButtonsLookPressedDarkerAndLockedGrey) {
    Fixture f;
    ASSERT_TRUE(f.opened);
    const Sprite s{"spr_tombol_baru_yang_belum_ada", 120, 56, 60, 28, 3};
    ASSERT_FALSE(has_painter(s.name));
    auto mean = [&](int frame, double& sat) {
        sdl::SurfacePtr surf = f.paint(s, frame);
        double sum = 0, n = 0;
        sat = 0;
        SDL_LockSurface(surf.get());
        for (int y = 0; y < surf->h; ++y)
            for (int x = 0; x < surf->w; ++x) {
                Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch)[x];
                if ((v >> 24) < 250) continue;
                int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
                sum += r + g + b;
                sat += std::max({r, g, b}) - std::min({r, g, b});
                ++n;
            }
        SDL_UnlockSurface(surf.get());
        sat /= n;
        return sum / n;
    };
    double sat0, sat1, sat2;
    double idle = mean(0, sat0), pressed = mean(1, sat1);
    mean(2, sat2);
    EXPECT_LT(pressed, idle * 0.92) << "the pressed look is not darker";
    EXPECT_LT(sat2, sat0 * 0.3) << "the locked look is not grey";
}

TEST(WindowArt, TheAnswerFieldStandsBehindTheTypedLineOfEveryAnswerScreenOnly) {
    Fixture f;
    struct Case {
        std::string_view screen;
        bool field;
    };
    const Case cases[] = {
        {"r_home", false},    {"r_level", false},   {"r_soal", true},  {"r_soal2", true},    {"r_soal5", true},
        {"r_soal8", true},    {"r_gerak", false},   {"r_m_gambar", true}, {"r_gembok", true}, {"r_silang", true},
        {"r_SKOR", false},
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
