#pragma once
// What a look paints on: shapes with anti-aliased edges and bold captions, in
// the units of the thing painted (a sprite's own size, or the display). The
// platform supplies the pixels; the game's look only says what goes where.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba rgb(std::uint32_t hex, float alpha = 1) {  // 0xRRGGBB
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, alpha};
}

inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// f < 1 darker, > 1 lighter.
inline Rgba shade(Rgba c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    return mix(c, {1, 1, 1, c.a}, std::min(f - 1, 1.f));
}

// The locked look of a colour: light and flat, plainly not for pressing.
inline Rgba grey_of(Rgba c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    l = 0.55f + 0.3f * l;
    return {l, l, l * 1.02f, c.a};
}

// A paint: one colour, or a vertical gradient between y0 and y1 (units).
struct Paint {
    Rgba top, bottom;
    float y0 = 0, y1 = 0;
    Paint(Rgba c) : top(c), bottom(c) {}  // NOLINT: a colour is a paint
    Paint(Rgba t, Rgba b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    Rgba at(float y) const {
        if (y1 <= y0) return top;
        return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f));
    }
};

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;  // units
    virtual int height() const = 0;

    // Fills where sdf(x, y) < 0. The box bounds the shape (units), so that
    // only its pixels are visited.
    virtual void fill(const std::function<float(float, float)>& sdf, const Paint& p, float left, float top, float right,
                      float bottom) = 0;
    virtual void rounded_rect(float x, float y, float w, float h, float radius, const Paint& p) = 0;
    virtual void rounded_rect_outline(float x, float y, float w, float h, float radius, float thickness,
                                      const Paint& p) = 0;
    virtual void circle(float cx, float cy, float r, const Paint& p) = 0;
    virtual void ring(float cx, float cy, float r, float thickness, const Paint& p) = 0;
    virtual void line(float x0, float y0, float x1, float y1, float thickness, const Paint& p) = 0;  // round caps
    virtual void polygon(const std::vector<Point>& pts, const Paint& p) = 0;
    virtual void star(float cx, float cy, float outer, float inner, int points, const Paint& p) = 0;
    // Bold text centred on cx, cy, size units tall, with a soft shadow below.
    virtual void caption(std::string_view text, float cx, float cy, float size, Rgba colour, bool shadow = true) = 0;
};
