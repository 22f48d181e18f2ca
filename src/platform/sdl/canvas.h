#pragma once
// A small anti-aliased painter for the art drawn by code: shapes are signed
// distance functions filled into a 16-bit premultiplied RGBA buffer (half
// the memory of floats, still far finer than the 8-bit result), which
// becomes an SDL surface once. Coordinates are sprite units; `scale` pixels per unit.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba rgb(std::uint32_t hex, float alpha = 1);          // 0xRRGGBB
Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float f);                          // f < 1 darker, > 1 lighter
Rgba grey_of(Rgba c);                                 // the locked look of a colour

// A paint: one colour, or a vertical gradient between y0 and y1 (units).
struct Paint {
    Rgba top, bottom;
    float y0 = 0, y1 = 0;
    Paint(Rgba c) : top(c), bottom(c) {}  // NOLINT: a colour is a paint
    Paint(Rgba t, Rgba b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    Rgba at(float y) const;
};

class Canvas {
public:
    Canvas(int width, int height, float scale);
    int width() const { return w_; }
    int height() const { return h_; }
    float scale() const { return s_; }

    // Fills where sdf(x, y) < 0, with anti-aliased edges. The box bounds the
    // shape (units) so that only its pixels are visited.
    void fill(const std::function<float(float, float)>& sdf, const Paint& p, float left, float top,
              float right, float bottom);

    void rounded_rect(float x, float y, float w, float h, float radius, const Paint& p);
    void rounded_rect_outline(float x, float y, float w, float h, float radius, float thickness, const Paint& p);
    void circle(float cx, float cy, float r, const Paint& p);
    void ring(float cx, float cy, float r, float thickness, const Paint& p);
    void line(float x0, float y0, float x1, float y1, float thickness, const Paint& p);  // round caps
    void polygon(const std::vector<SDL_FPoint>& pts, const Paint& p);
    void star(float cx, float cy, float outer, float inner, int points, const Paint& p);
    // Composites an ARGB surface (a rendered text) with its top left at x, y (units).
    void blit(SDL_Surface* s, float x, float y, float alpha = 1);

    SDL_Surface* to_surface() const;  // caller frees

private:
    void over(int px, int py, Rgba c, float coverage);
    int w_, h_;
    float s_;
    int pw_, ph_;
    struct Px {
        std::uint16_t r, g, b, a;  // premultiplied, 0..65535
    };
    std::vector<Px> px_;
};

// Shape distance functions, for callers that combine them.
float sd_rounded_box(float x, float y, float cx, float cy, float hw, float hh, float r);
float sd_segment(float x, float y, float x0, float y0, float x1, float y1);
