#pragma once
#include <string_view>

// A sprite's geometry is game data: every platform draws it at this size, so an
// entity's area, and with it every tap, is the same headless and in the window.
struct Sprite {
    std::string_view name;
    int width = 0;
    int height = 0;
    int origin_x = 0;
    int origin_y = 0;
    int frames = 1;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};
