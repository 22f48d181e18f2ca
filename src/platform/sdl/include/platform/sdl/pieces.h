#pragma once
// A painted picture cut into the parts a software renderer copies fastest:
// opaque rectangles, copied without blending, and the rest around them,
// blended; wholly transparent parts are left out.
#include <SDL.h>

#include <vector>

struct Piece {
    SDL_Rect src;  // pixels of the picture
    bool opaque;
};

// Empty when cutting would not pay (a small or a thin picture).
std::vector<Piece> cut_into_pieces(const SDL_Surface* argb);
