#pragma once
// The game's look, drawn by code: one painter per sprite name, and a generic
// look, chosen from the name, for sprites that have no painter of their own.
#include <SDL.h>

#include <string_view>

#include "engine/sprite.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"

// What painters draw with.
struct ArtKit {
    Fonts& fonts;
    // Bold text centred on cx, cy, size units tall.
    void caption(Canvas& c, std::string_view text, float cx, float cy, float size, Rgba colour,
                 bool shadow = true) const;
};

// Paints frame `frame` of the sprite at `scale` pixels per unit; caller frees.
SDL_Surface* paint_sprite(const Sprite& s, int frame, float scale, const ArtKit& kit);

// True when the sprite has a painter of its own (the rest get the generic look).
bool has_painter(std::string_view name);

// The screen's backdrop: behind everything, fixed to the display.
SDL_Surface* paint_backdrop(std::string_view screen, float scale, const ArtKit& kit);

// The card a question picture stands on.
void paint_picture_card(Canvas& c, float x, float y, float w, float h);
