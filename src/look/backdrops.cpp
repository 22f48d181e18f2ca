#include "look/backdrops.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "look/palette.h"
#include "riddle/answer_screen.h"

using namespace palette;

namespace {
// The results: a trophy over the card the results are written on.
void paint_trophy(Canvas& c) {
    c.rounded_rect(22, 254, 388, 190, 24, rgb(0x000000, 0.10f));
    c.rounded_rect(20, 250, 392, 188, 24, kWhite);
    c.rounded_rect_outline(20, 250, 392, 188, 24, 3, kOrange);
    Paint gold(shade(kYellow, 1.2f), kOrange, 90, 230);
    c.fill([](float u, float v) {  // the cup: a bowl with a flat rim
        float bowl = std::hypot((u - 216) / 1.0f, (v - 120) / 1.1f) - 62;
        return std::max(bowl, 120 - v);
    }, gold, 150, 110, 282, 192);
    c.rounded_rect(150, 104, 132, 18, 8, gold);
    c.ring(152, 140, 22, 9, gold);
    c.ring(280, 140, 22, 9, gold);
    c.rounded_rect(206, 186, 20, 22, 4, gold);
    c.rounded_rect(180, 206, 72, 18, 6, shade(kWood, 0.9f));
    c.star(216, 148, 22, 10, 5, rgb(0xFFFFFF, 0.85f));
}

// Answer screens: the field the typed answer stands in, under its line.
void paint_answer_field(Canvas& c) {
    float y = static_cast<float>(answer_layout::kLineY) - 2;
    c.rounded_rect(58, y + 2, 316, 38, 19, rgb(0x000000, 0.10f));
    c.rounded_rect(58, y, 316, 38, 19, kWhite);
    c.rounded_rect_outline(58, y, 316, 38, 19, 2, rgb(0x9CC7EE));
}
}  // namespace

void paint_backdrop(Canvas& c, std::string_view screen) {
    // Each part of the game has its own colour; a soft pattern keeps it lively.
    Rgba top = rgb(0xBFE6FF), bottom = rgb(0xE9F6FF);
    if (screen == screen::kLevel) top = rgb(0x9FD8FF), bottom = rgb(0xD6F0FF);
    else if (screen == screen::kGerak) top = rgb(0xD9CCFF), bottom = rgb(0xF1EBFF);
    else if (screen == screen::kSkor) top = rgb(0xFFE29A), bottom = rgb(0xFFF5D6);
    else if (is_answer_screen(screen) && !is_riddle_screen(screen)) top = rgb(0xC9F2D9), bottom = rgb(0xEFFBF3);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(-1, -1, w + 2, h + 2, 0, Paint(top, bottom, 0, h));
    for (int i = 0; i < 14; ++i) {
        float x = static_cast<float>((i * 137) % c.width()), y = static_cast<float>((i * 211) % c.height());
        float r = 10 + static_cast<float>((i * 7) % 22);
        c.circle(x, y, r, rgb(0xFFFFFF, 0.22f));
    }
    if (screen == screen::kSkor) paint_trophy(c);
    if (is_answer_screen(screen)) paint_answer_field(c);
}
