#pragma once
// The canvas the look paints on, in software: shapes are signed distance
// functions filled into a 16-bit premultiplied RGBA buffer (half the memory
// of floats, still far finer than the 8-bit result), which becomes an SDL
// surface once. Coordinates are units; `scale` pixels per unit.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "platform/sdl/handles.h"

class Fonts;

class SdlCanvas final : public Canvas {
public:
    // Without fonts, captions are left out.
    SdlCanvas(int width, int height, float scale, Fonts* fonts);
    // Only the pixel rows [band_top, band_top + band_rows) of the picture
    // are kept and painted: a tall picture painted band by band holds a
    // band's 16-bit pixels at a time, not the whole picture's.
    SdlCanvas(int width, int height, float scale, Fonts* fonts, int band_top, int band_rows);
    int width() const override { return w_; }
    int height() const override { return h_; }
    float scale() const { return s_; }

    void fill(const std::function<float(float, float)>& sdf, const Paint& p, float left, float top, float right,
              float bottom) override;
    void rounded_rect(float x, float y, float w, float h, float radius, const Paint& p) override;
    void rounded_rect_outline(float x, float y, float w, float h, float radius, float thickness,
                              const Paint& p) override;
    void circle(float cx, float cy, float r, const Paint& p) override;
    void ring(float cx, float cy, float r, float thickness, const Paint& p) override;
    void line(float x0, float y0, float x1, float y1, float thickness, const Paint& p) override;
    void polygon(const std::vector<Point>& pts, const Paint& p) override;
    void star(float cx, float cy, float outer, float inner, int points, const Paint& p) override;
    void caption(std::string_view text, float cx, float cy, float size, Rgba colour, bool shadow = true) override;

    // Composites an ARGB surface (a rendered text) with its top left at x, y (units).
    void blit(SDL_Surface* s, float x, float y, float alpha = 1);
    sdl::SurfacePtr to_surface() const;
    // The band's rows, written into their place in a surface of the whole
    // picture's pixels (ARGB8888).
    void to_rows(SDL_Surface* s) const;
    // The picture a painter paints, band by band, each band's ARGB surface
    // handed to `take` with its first pixel row.
    template <class Paint, class Take>
    static void in_bands(int width, int height, float scale, Fonts* fonts, const Paint& paint, const Take& take) {
        SdlCanvas whole_size(width, height, scale, fonts, 0, 0);
        for (int top = 0; top < whole_size.ph_; top += kBandRows) {
            SdlCanvas c(width, height, scale, fonts, top, kBandRows);
            paint(c);
            take(c.to_surface(), top);
        }
    }
    // The picture a painter paints, band by band, as one ARGB surface.
    template <class Paint>
    static sdl::SurfacePtr painted(int width, int height, float scale, Fonts* fonts, const Paint& paint) {
        SdlCanvas whole_size(width, height, scale, fonts, 0, 0);
        sdl::SurfacePtr out(
            SDL_CreateRGBSurfaceWithFormat(0, whole_size.pw_, whole_size.ph_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!out) return out;
        for (int top = 0; top < whole_size.ph_; top += kBandRows) {
            SdlCanvas c(width, height, scale, fonts, top, kBandRows);
            paint(c);
            c.to_rows(out.get());
        }
        return out;
    }

private:
    struct Px {
        std::uint16_t r, g, b, a;  // premultiplied, 0..65535
    };
    void over(int px, int py, Rgba c, float coverage);
    void rows_into(SDL_Surface* s, int top) const;  // the band's rows, from row `top` of s
    // Fills where sdf < 0 within the box (units). A `distance` sdf is a true
    // distance (it changes no faster than the point moves), so that a block
    // of pixels whose centre is far enough from the edge is wholly in or out
    // and is filled, or skipped, without visiting its pixels one by one.
    template <class Sdf>
    void shape(const Sdf& sdf, const Paint& p, float left, float top, float right, float bottom, bool distance);
    static constexpr int kBandRows = 256;
    int w_, h_;
    float s_;
    int pw_, ph_;
    int y0_, y1_;  // the pixel rows kept
    Fonts* fonts_;
    struct Free {
        void operator()(Px* p) const { std::free(p); }
    };
    std::unique_ptr<Px[], Free> px_;
    std::vector<signed char> blocks_;  // a band's blocks: -1 out, 1 in, 0 on the edge
};
