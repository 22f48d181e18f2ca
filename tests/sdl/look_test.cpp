// The look read as a player reads it: every text stands out from what is
// behind it, the typed answer stays inside its field at any length, and a
// locked tile's padlock leaves its number clear.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/fonts.h"
#include "engine/draw_list.h"
#include "levelmap/layout.h"
#include "levelmap/level_buttons.h"
#include "look/game_look.h"
#include "look/painters.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "riddle/answer_screen.h"
#include "riddle/riddle_support.h"
#include "support.h"

using namespace testing_support;

namespace {
// WCAG 2.1: relative luminance of an sRGB colour, and the contrast of two.
double luminance(Rgba c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Rgba a, Rgba b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One frame painted by the window's renderer at one pixel per unit.
struct Painter {
    Painter() {
        SDL_Init(0);
        TTF_Init();
        std::string error;
        EXPECT_TRUE(fonts.open(error)) << error;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth, kDisplayHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    void paint(std::string_view screen, const std::vector<Drawable>& items) {
        SdlRenderer r(renderer.get(), fonts, look);
        r.paint(FrameView{screen, 0, items}, nullptr);
        SDL_RenderPresent(renderer.get());
    }
    std::uint32_t at(int x, int y) const {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                           y * surface->pitch);
        return row[x] & 0xFFFFFF;
    }
    // The box of the pixels darker than a threshold, within a band of rows.
    Rect dark_box(int top, int bottom) const {
        Rect box{1e9, 1e9, -1e9, -1e9};
        for (int y = std::max(top, 0); y < std::min(bottom, kDisplayHeight); ++y)
            for (int x = 0; x < kDisplayWidth; ++x) {
                std::uint32_t c = at(x, y);
                int sum = static_cast<int>(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255));
                if (sum >= 3 * 96) continue;
                box.left = std::min<double>(box.left, x), box.top = std::min<double>(box.top, y);
                box.right = std::max<double>(box.right, x + 1), box.bottom = std::max<double>(box.bottom, y + 1);
            }
        return box;
    }
    Fonts fonts;
    GameLook look{game_content()};
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
};

Drawable text_of(const std::string& item) {
    Drawable d;
    d.kind = Drawable::Kind::Text;
    d.text = field(item, "text");
    d.x = std::stod(field(item, "x"));
    d.y = std::stod(field(item, "y"));
    d.state.font = static_cast<int>(num(item, "font"));
    d.state.align = field(item, "align") == "center" ? Align::Centre : Align::Left;
    return d;
}
}  // namespace

// Every text on a button or a backdrop reads at 4.5:1 (WCAG 2.1 AA) against
// each colour it can stand on; the lowest is printed.
TEST(LookContrast, EveryTextReachesAA) {
    double lowest = 100;
    std::string where;
    for (const Lettering& l : letterings()) {
        ASSERT_FALSE(l.behind.empty()) << l.what;
        for (Rgba b : l.behind) {
            double r = contrast(l.ink, b);
            EXPECT_GE(r, 4.5) << l.what << " on " << b.r * 255 << "," << b.g * 255 << "," << b.b * 255;
            if (r < lowest) lowest = r, where = std::string(l.what);
        }
    }
    std::printf("lowest contrast %.2f:1 (%s)\n", lowest, where.c_str());
}

// Typed on level 1 as the game draws it: from one character to the longest
// the keys allow, in the widest letter, inside the field and centred both ways.
TEST(TypedAnswer, FitsItsFieldCentredAtEveryLength) {
    TempDir dir;
    Play play(dir.path());
    riddle_support::open_level(play, 1);
    Painter p;
    const Rect& field_box = answer_layout::kField;
    double field_mid_y = (field_box.top + field_box.bottom) / 2;
    for (std::size_t n = 1; n <= 35; ++n) {
        SCOPED_TRACE(n);
        play.g().isi = std::string(std::min<std::size_t>(n, 30), 'W') + std::string(n > 30 ? n - 30 : 0, '_');
        auto lines = play.run("frames 1\ntexts\n");
        const std::string& t = lines.back();
        size_t at = t.find("{\"text\":\"" + play.g().isi + "\"");
        ASSERT_NE(at, std::string::npos) << t;
        p.paint(screen::kSoal[0], {text_of(t.substr(at, t.find('}', at) - at + 1))});
        Rect ink = p.dark_box(static_cast<int>(field_box.top) - 20, static_cast<int>(field_box.bottom) + 20);
        ASSERT_LT(ink.left, ink.right);
        EXPECT_GE(ink.left, field_box.left + 4);
        EXPECT_LE(ink.right, field_box.right - 4);
        EXPECT_GE(ink.top, field_box.top + 2);
        EXPECT_LE(ink.bottom, field_box.bottom - 2);
        EXPECT_NEAR(ink.centre_x(), kDisplayWidth / 2.0, 1.5);
        if (n <= 30) {  // capitals only: the underscores sit low
            EXPECT_NEAR(ink.centre_y(), field_mid_y, 2.5);
        }
    }
}

// The answer's shape of the longest answers, typed right and typed without
// the gaps (its widest: every box still there, the first word overrun),
// drawn as the game draws it: under the field, inside its width (clear of
// the hint button beside it), above the typing prompt and the keys.
TEST(AnswerShape, FitsUnderTheFieldForTheLongestAnswers) {
    const auto& answers = game_content().answers;
    std::vector<int> longest;
    for (int l = 1; l <= 96; ++l) longest.push_back(l);
    std::sort(longest.begin(), longest.end(), [&](int a, int b) { return answers[a].size() > answers[b].size(); });
    longest.resize(3);
    Painter p;
    const Rect& field_box = answer_layout::kField;
    for (int level : longest) {
        std::string gapless = answers[level];
        std::erase(gapless, '_');
        for (const std::string& typed : {answers[level], gapless}) {
            SCOPED_TRACE(answers[level] + " typed " + typed);
            Drawable d;
            d.kind = Drawable::Kind::Text;
            d.text = answer_shape(answers[level], typed);
            d.x = kDisplayWidth / 2.0, d.y = answer_layout::kShapeY;
            d.state = {kShapeColour, font::kShape, Align::Centre};
            p.paint(screen::kSoal[0], {d});
            Rect ink = p.dark_box(static_cast<int>(field_box.bottom), static_cast<int>(answer_layout::kKeysTop));
            ASSERT_LT(ink.left, ink.right);
            EXPECT_GE(ink.left, field_box.left + answer_layout::kFieldPadding - 1);
            EXPECT_LE(ink.right, field_box.right - answer_layout::kFieldPadding + 1);
            EXPECT_GE(ink.top, field_box.bottom + 2);
            EXPECT_LE(ink.bottom, answer_layout::kPromptY);
        }
    }
}

// Level 128's number on its locked tile, drawn as the map draws it: inside
// the tile's face, its digits clear of the padlock.
TEST(LevelTiles, ThreeDigitNumbersFitWithThePadlockClear) {
    for (int level : {100, 118, 128}) {
        SCOPED_TRACE(level);
        Painter p;
        double cx = 216, cy = 400;
        Drawable label;
        label.kind = Drawable::Kind::Label;
        label.text = std::to_string(level);
        label.x = cx, label.y = cy + kNumberDrop;
        label.size = number_size(level);
        label.colour = 0x000000;
        p.paint("none", {label});
        Rect digits = p.dark_box(0, kDisplayHeight);
        double half = levelmap_layout::kButtonSize / 2.0;
        Rect lock = level_padlock_box(levelmap_layout::kButtonSize);
        Rect on_screen{cx - half + lock.left, cy - half + lock.top, cx - half + lock.right, cy - half + lock.bottom};
        EXPECT_GE(digits.left, cx - half + 4);
        EXPECT_LE(digits.right, cx + half - 4);
        EXPECT_LE(digits.bottom, cy + half - 6);  // above the tile's lip
        EXPECT_GE(digits.top, on_screen.bottom + 1) << "the padlock stands on the digits";
    }
}
