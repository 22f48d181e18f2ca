#include "look/backdrops.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "core/level_bar.h"
#include "look/painters.h"
#include "look/palette.h"
#include "riddle/answer_screen.h"
#include "special/motion.h"
#include "title/results.h"

using namespace palette;

namespace {
// The results: confetti, a trophy, and the card the results are written on.
void paint_results(Canvas& c) {
    const Rgba bits[] = {kRed, kBlue, kGreen, kPurple, kOrange, kPink, kTeal};
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>((i * 97 + 31) % c.width()), y = static_cast<float>((i * 173 + 57) % 740);
        Rgba col = bits[i % 7];
        if (i % 3 == 0)
            c.circle(x, y, 4, col);
        else
            c.line(x - 5, y - 3, x + 5, y + 3, 3.5f, col);
    }
    c.rounded_rect(22, 254, 388, 192, 24, rgb(0x000000, 0.10f));
    c.rounded_rect(20, 250, 392, 190, 24, kWhite);
    c.rounded_rect_outline(20, 250, 392, 190, 24, 3, kOrange);
    c.caption(kResultsCheer, c.width() / 2.f, 72, 36, kCheerInk, false);
    Paint gold(shade(kYellow, 1.2f), kOrange, 90, 230);
    c.fill(
        [](float u, float v) {  // the cup: a bowl with a flat rim
            float bowl = std::hypot((u - 216) / 1.0f, (v - 120) / 1.1f) - 62;
            return std::max(bowl, 120 - v);
        },
        gold, 150, 110, 282, 192);
    c.rounded_rect(150, 104, 132, 18, 8, gold);
    c.ring(152, 140, 22, 9, gold);
    c.ring(280, 140, 22, 9, gold);
    c.rounded_rect(206, 186, 20, 22, 4, gold);
    c.rounded_rect(180, 206, 72, 18, 6, shade(kWood, 0.9f));
    c.star(216, 148, 22, 10, 5, rgb(0xFFFFFF, 0.85f));
    for (float x : {96.f, 336.f}) c.star(x, 150, 16, 7, 5, kYellow);
}

// Answer screens: the field the typed answer stands in.
void paint_answer_field(Canvas& c) {
    const Rect& f = answer_layout::kField;
    float x = static_cast<float>(f.left), y = static_cast<float>(f.top);
    float w = static_cast<float>(f.right - f.left), h = static_cast<float>(f.bottom - f.top);
    c.rounded_rect(x, y + 2, w, h, h / 2, rgb(0x000000, 0.10f));
    c.rounded_rect(x, y, w, h, h / 2, kWhite);
    c.rounded_rect_outline(x, y, w, h, h / 2, 2, rgb(0x9CC7EE));
}

// Level screens: a pill for the level's number, in the bar at the top.
void paint_level_pill(Canvas& c) {
    c.rounded_rect(136, level_bar::kNumberY - 6, 160, 40, 20, rgb(0xFFFFFF, kPillAlpha));
}
}  // namespace

Ground ground_of(std::string_view screen) {
    // Each part of the game has its own colour.
    if (screen == screen::kLevel) return {rgb(0x9FD8FF), rgb(0xD6F0FF)};
    if (screen == screen::kGerak) return {rgb(0xD9CCFF), rgb(0xF1EBFF)};
    if (screen == screen::kSkor) return {rgb(0xFFE29A), rgb(0xFFF5D6)};
    if (is_answer_screen(screen) && !is_riddle_screen(screen)) return {rgb(0xC9F2D9), rgb(0xEFFBF3)};
    return {rgb(0xBFE6FF), rgb(0xE9F6FF)};
}

std::uint32_t ground_below(std::string_view screen) {
    Rgba c = screen == screen::kHome ? kSand : ground_of(screen).bottom;
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void paint_backdrop(Canvas& c, std::string_view screen) {
    // The title's own ground, so that the first frame, before its drifting
    // tile is drawn, already looks like the title.
    if (screen == screen::kHome) return paint_title_ground(c);
    Ground g = ground_of(screen);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(-1, -1, w + 2, h + 2, 0, Paint(g.top, g.bottom, 0, h));
    for (int i = 0; i < 14; ++i) {  // a soft pattern keeps it lively
        float x = static_cast<float>((i * 137) % c.width()), y = static_cast<float>((i * 211) % c.height());
        float r = 10 + static_cast<float>((i * 7) % 22);
        c.circle(x, y, r, rgb(0xFFFFFF, kDotAlpha));
    }
    if (screen == screen::kSkor) paint_results(c);
    bool level_screen = is_answer_screen(screen) || screen == screen::kGerak;
    if (level_screen) paint_level_pill(c);
    if (is_answer_screen(screen)) paint_answer_field(c);
    if (screen == screen::kGerak)
        c.caption(kHoldInstruction, w / 2, static_cast<float>(motion_layout::kInstructionY), 16, kInk, false);
}
