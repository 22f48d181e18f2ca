#pragma once
// The game's sprites, drawn by code: one painter per sprite name, and a
// generic look, chosen from words in the name, for sprites without one.
#include <string_view>

#include "engine/canvas.h"

// Frame `frame` of the sprite called name, on a canvas of the sprite's size.
void paint_sprite(Canvas& c, std::string_view name, int frame);

// True when the sprite has a painter of its own (the rest get the generic look).
bool has_painter(std::string_view name);
