// No spot of a motion picture flashes more than three times in any second,
// in the sense of WCAG 2.3.2: a flash is a rise and a fall of relative
// luminance of a tenth of the maximum or more, the darker state below 0.8.
// Each picture is drawn as the window draws it on the motion screen, at one
// pixel per display unit, and run at every speed the game gives it. A spot is
// a square of 4 x 4 units, whose light is the mean of its pixels: small enough
// that the edge of a small moving bird is one, and the same at any pixel
// density, where a single pixel's count depends on how the window's pixels
// fall on an item's jagged edge. Single pixels are measured too, and shown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "engine/draw_list.h"
#include "engine/entity.h"
#include "engine/timing.h"
#include "flash_count.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "special/motion.h"
#include "support.h"

namespace {
using namespace flashes;
constexpr int kSpot = 4;  // units a side

// The relative luminance of every pixel of the picture's box, for each of
// its frames, as the window paints them.
struct Drawn {
    int w = 0, h = 0;
    std::vector<std::vector<float>> frames;
};

Drawn draw_frames(const GameLook& look, int level) {
    const int n = motion_picture(level);
    const Sprite& sprite = motion_sprites()[static_cast<size_t>(n - 1)];
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth, kDisplayHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    Drawn out;
    EXPECT_TRUE(renderer) << SDL_GetError();
    if (!renderer) return out;
    Fonts fonts;
    std::string error;
    EXPECT_TRUE(fonts.open(error)) << error;
    SdlRenderer r(renderer.get(), fonts, look);
    const int x0 = static_cast<int>(motion_layout::kPictureShownX), y0 = static_cast<int>(motion_layout::kPictureY);
    out.w = sprite.width, out.h = sprite.height;
    for (int f = 0; f < sprite.frames; ++f) {
        Drawable d;
        d.sprite = sprite;
        d.frame = f;
        d.x = motion_layout::kPictureShownX, d.y = motion_layout::kPictureY;
        std::vector<Drawable> items{d};
        r.paint(FrameView{"r_gerak", 0, items}, nullptr);
        SDL_RenderPresent(renderer.get());
        auto& lum = out.frames.emplace_back(static_cast<size_t>(out.w * out.h));
        for (int y = 0; y < out.h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               (y0 + y) * surface->pitch);
            for (int x = 0; x < out.w; ++x) {
                std::uint32_t v = row[x0 + x];
                lum[static_cast<size_t>(y * out.w + x)] = static_cast<float>(
                    0.2126 * linear((v >> 16) & 0xFF) + 0.7152 * linear((v >> 8) & 0xFF) + 0.0722 * linear(v & 0xFF));
            }
        }
    }
    return out;
}

// The same pictures seen in blocks of size x size pixels, each the mean of its pixels.
Drawn in_blocks(const Drawn& d, int size) {
    Drawn b;
    b.w = d.w / size, b.h = d.h / size;
    for (const auto& f : d.frames) {
        auto& out = b.frames.emplace_back(static_cast<size_t>(b.w * b.h), 0.f);
        for (int y = 0; y < b.h * size; ++y)
            for (int x = 0; x < b.w * size; ++x)
                out[static_cast<size_t>((y / size) * b.w + x / size)] += f[static_cast<size_t>(y * d.w + x)];
        for (float& v : out) v /= static_cast<float>(size * size);
    }
    return b;
}

// The sprite frame shown in each game frame at this speed, over `loops` runs
// of the picture, as the runtime animates it.
std::vector<int> frames_shown(const Sprite& sprite, double speed, int loops) {
    Entity e("o_soal_gerak", &sprite);
    e.speed = speed;
    std::vector<int> shown;
    const int game_frames = static_cast<int>(std::ceil(loops * sprite.frames / speed)) + kSecond;
    for (int i = 0; i < game_frames; ++i) {
        e.animate();
        shown.push_back(e.frame());
    }
    return shown;
}

struct Measure {
    int worst = 0;  // most transitions of one spot in one second
    long long over = 0;  // spots with more than kMostTransitions
    long long spots = 0;
};

Measure measure(const Drawn& d, const std::vector<int>& shown) {
    Measure m;
    m.spots = static_cast<long long>(d.w) * d.h;
    for (size_t i = 0; i < static_cast<size_t>(d.w * d.h); ++i) {
        // A spot that never changes by a step cannot flash.
        float lo = 1, hi = 0;
        for (const auto& f : d.frames) lo = std::min(lo, f[i]), hi = std::max(hi, f[i]);
        if (hi - lo < kStep || lo >= kDarkBelow) continue;
        Spot s;
        for (size_t t = 0; t < shown.size(); ++t)
            s.see(static_cast<int>(t), d.frames[static_cast<size_t>(shown[t])][i]);
        m.worst = std::max(m.worst, s.worst);
        m.over += s.worst > kMostTransitions;
    }
    return m;
}

struct MotionScreen {
    MotionScreen() {
        SDL_Init(0);
        TTF_Init();
        build_motion_sprites(testing_support::game_content());
    }
    GameLook look{testing_support::game_content()};
};
}  // namespace

// The counting itself, on spots whose luminance is known.
TEST(MotionFlashes, ASpotCountsEachTurnOfATenthOrMoreBelowTheLightest) {
    struct Case {
        const char* what;
        std::vector<double> luminance;  // one a game frame
        int worst;
    };
    std::vector<double> blink, slow, creep, light, wobble;
    for (int t = 0; t < 60; ++t) blink.push_back(t % 2 ? 0.9 : 0.1);  // 30 Hz
    for (int t = 0; t < 60; ++t) slow.push_back((t / 10) % 2 ? 0.6 : 0.2);  // 1.5 flashes a second
    for (int t = 0; t < 60; ++t) creep.push_back(0.2 + 0.02 * (t % 10));  // rises by steps of 0.02, drops at once
    for (int t = 0; t < 60; ++t) light.push_back(t % 2 ? 1.0 : 0.82);  // never darker than 0.8
    for (int t = 0; t < 60; ++t) wobble.push_back(0.3 + (t % 2 ? 0.05 : 0.0));  // a twentieth, every frame
    const Case cases[] = {
        {"blinking every frame", blink, 30},         {"turning every ten frames", slow, 3},
        {"a slow rise and a sudden drop", creep, 6}, {"changes among light states only", light, 0},
        {"changes under a tenth", wobble, 0},
    };
    for (const Case& c : cases) {
        Spot s;
        for (size_t t = 0; t < c.luminance.size(); ++t) s.see(static_cast<int>(t), c.luminance[t]);
        EXPECT_EQ(s.worst, c.worst) << c.what;
    }
}

TEST(MotionFlashes, NoSpotOfAMotionPictureFlashesMoreThanThreeTimesASecond) {
    MotionScreen w;
    // 1.1: the first picture until it is held; 1: the others until then; 0.8 after.
    const double speeds[] = {1.1, 1.0, 0.8};
    for (int n = 1; n <= kMotionPictures; ++n) {
        const int level = motion_level(n);
        const Sprite& sprite = motion_sprites()[static_cast<size_t>(n - 1)];
        const Drawn pixels = draw_frames(w.look, level);
        ASSERT_EQ(pixels.frames.size(), static_cast<size_t>(sprite.frames));
        const Drawn blocks = in_blocks(pixels, kSpot);
        for (double speed : speeds) {
            // Ten loops: at a speed that is not a whole number each loop shows other frames.
            const std::vector<int> shown = frames_shown(sprite, speed, 10);
            const Measure px = measure(pixels, shown), spots = measure(blocks, shown);
            std::printf(
                "level %d at speed %.1f: at most %d transitions in a second per 4x4 spot, %d per pixel (%lld pixels "
                "over %d)\n",
                level, speed, spots.worst, px.worst, px.over, kMostTransitions);
            EXPECT_LE(spots.worst, kMostTransitions)
                << "level " << level << " at speed " << speed << ": " << spots.over << " of " << spots.spots
                << " spots flash more than three times in a second";
        }
    }
}
