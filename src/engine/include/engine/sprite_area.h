#pragma once
// Where a sprite drawn at x, y with these scales stands: the one rule by
// which a platform draws it and the pointer finds it, so that a tap lands on
// what the player sees. A negative scale mirrors the sprite about its origin.
#include <utility>

#include "engine/sprite.h"

struct PlacedSprite {
    Rect area;
    double width = 0, height = 0;  // of the area, taken from the sprite as drawn
    bool flip_x = false, flip_y = false;
};

inline PlacedSprite place_sprite(const Sprite& s, double x, double y, double xscale, double yscale) {
    PlacedSprite p;
    double w = s.width * xscale, h = s.height * yscale;
    double l = x - s.origin_x * xscale, r = l + w;
    double t = y - s.origin_y * yscale, b = t + h;
    if (l > r) std::swap(l, r), p.flip_x = true;
    if (t > b) std::swap(t, b), p.flip_y = true;
    p.area = {l, t, r, b};
    p.width = w < 0 ? -w : w;
    p.height = h < 0 ? -h : h;
    return p;
}
