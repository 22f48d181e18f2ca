#pragma once
// What stands behind each screen, fixed to the display.
#include <cstdint>
#include <string_view>

#include "engine/canvas.h"

// On a canvas of the display's size.
void paint_backdrop(Canvas& c, std::string_view screen);

// The ground of a screen: a gradient, top to bottom, with soft white dots of
// kDotAlpha over it (the title's ground is its own: paint_title_ground).
struct Ground {
    Rgba top, bottom;
};
inline constexpr float kDotAlpha = 0.22f;
Ground ground_of(std::string_view screen);
// The colour that carries a screen's ground on below the display, where a
// tall phone has room under the game (0xRRGGBB).
std::uint32_t ground_below(std::string_view screen);

// The level bar's pill behind "Level N": white of this alpha over the ground.
inline constexpr float kPillAlpha = 0.7f;
