// A correct answer's confetti, drawn as the window draws it over level 1's
// screen: no spot of the display flashes more than three times in the second
// it takes (the burst, then the frames until the next level opens).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

#include "engine/draw_list.h"
#include "flash_count.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "riddle/answer_screen.h"
#include "riddle/check.h"
#include "support.h"

using namespace flashes;

TEST(Celebration, NoSpotFlashesMoreThanThreeTimesInItsSecond) {
    SDL_Init(0);
    TTF_Init();
    Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(error)) << error;
    GameLook look{testing_support::game_content()};
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth, kDisplayHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SdlRenderer r(renderer.get(), fonts, look);

    constexpr int kSpot = 4, kW = kDisplayWidth / kSpot, kH = kDisplayHeight / kSpot;
    std::vector<Spot> spots(static_cast<size_t>(kW * kH));
    long long covered = 0;
    // The burst's frames, then parked until the check's 30 frames are up.
    for (int t = 0; t < kSecond; ++t) {
        std::vector<Drawable> items;
        Drawable card;
        card.sprite = spr_soal_soal;  // level 1's picture, which the pieces fly over
        card.x = answer_layout::kPictureX, card.y = answer_layout::kPictureY;
        items.push_back(card);
        if (t < confetti::kFrames) {
            for (const ConfettiPiece& p : confetti_pieces(t)) {
                Drawable d;
                d.sprite = spr_konfeti;
                d.frame = p.frame;
                d.x = confetti::kX + p.x, d.y = confetti::kY + p.y, d.xscale = d.yscale = p.scale;
                items.push_back(d);
            }
        }
        r.paint(FrameView{"r_soal", 0, items}, nullptr);
        SDL_RenderPresent(renderer.get());
        std::vector<double> lum(static_cast<size_t>(kW * kH), 0);
        for (int y = 0; y < kH * kSpot; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               y * surface->pitch);
            for (int x = 0; x < kW * kSpot; ++x) {
                std::uint32_t v = row[x];
                lum[static_cast<size_t>((y / kSpot) * kW + x / kSpot)] +=
                    0.2126 * linear((v >> 16) & 0xFF) + 0.7152 * linear((v >> 8) & 0xFF) + 0.0722 * linear(v & 0xFF);
            }
        }
        for (size_t i = 0; i < lum.size(); ++i) spots[i].see(t, lum[i] / (kSpot * kSpot));
    }
    int worst = 0;
    for (const Spot& s : spots) {
        worst = std::max(worst, s.worst);
        covered += s.worst > 0;
    }
    std::printf("confetti: at most %d transitions per 4x4 spot in its second; %lld spots change\n", worst, covered);
    EXPECT_GT(covered, 100) << "the burst is hardly seen";
    EXPECT_LE(worst, kMostTransitions);
    EXPECT_LE(worst, 2) << "a spot sees more than one piece go by";
}
