/*
 * Paints anti-aliased shapes, surfaces and captions in software into a buffer of premultiplied
 * 16-bit pixels. Callers give positions in display units, which s_ turns into pixels; the shape
 * methods each describe themselves as a signed distance that shape samples at pixel centres, and
 * over blends the result. A canvas may hold just a band of rows, y0_ up to y1_, of a picture ph_
 * rows high: drawing calls stay the same and whatever falls outside the band is clipped. When the
 * painting is done, to_surface or to_rows converts the buffer to straight 8-bit ARGB.
 */
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#include "platform/sdl/fonts.h"

namespace {

// Negative inside, 0 on the edge, positive outside; hw and hh are half the sides. The radius is
// held to the shorter half side, so an oversized one gives round ends. With halves 10 and 5 and
// radius 2, the centre is at max(-8, -3) - 2 = -5, the distance to the nearest side.
float sd_rounded_box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    r = std::min({r, hw, hh});
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float sd_segment(float x, float y, float x0, float y0, float x1, float y1) {
    float px = x - x0, py = y - y0, bx = x1 - x0, by = y1 - y0;
    float bb = bx * bx + by * by;
    // The nearest point's place along the segment, held between its ends. A segment of no length
    // would divide by zero, so it counts as its first point.
    float h = bb > 0 ? std::clamp((px * bx + py * by) / bb, 0.f, 1.f) : 0.f;
    float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy);
}

// lround for a value known to be 0 or more, without the library call: the
// difference from the truncated value is exact, so ties round up as lround's do.
inline std::uint32_t round_up_half(float x) {
    auto i = static_cast<std::uint32_t>(x);
    return i + (x - static_cast<float>(i) >= 0.5f ? 1u : 0u);
}

// The clamp also keeps the value within what round_up_half needs, 0 or more.
inline std::uint16_t to16(float v) {
    return static_cast<std::uint16_t>(round_up_half(std::clamp(v, 0.f, 1.f) * 65535));
}

}  // namespace

SdlCanvas::SdlCanvas(int width, int height, float scale, Fonts* fonts)
    : SdlCanvas(width, height, scale, fonts, 0, -1) {}

// ph_ is the whole picture's height even for a band, and the band is clamped to it: 8 rows from
// row 96 of 100 leave y0_ = 96 and y1_ = 100. Negative band_rows means down to the bottom. Members
// are initialised in declaration order, so pw_, ph_ and y0_ must be declared before those computed
// from them.
SdlCanvas::SdlCanvas(int width, int height, float scale, Fonts* fonts, int band_top, int band_rows)
    : w_(width),
      h_(height),
      s_(scale),
      pw_(std::max(1, static_cast<int>(std::lround(width * scale)))),
      ph_(std::max(1, static_cast<int>(std::lround(height * scale)))),
      y0_(std::clamp(band_top, 0, ph_)),
      y1_(band_rows < 0 ? ph_ : std::clamp(band_top + band_rows, y0_, ph_)),
      fonts_(fonts),
      // Zeroed by the allocator: a large buffer comes as fresh pages, not written twice.
      px_(static_cast<Px*>(
          std::calloc(std::max<size_t>(1, static_cast<size_t>(pw_) * static_cast<size_t>(y1_ - y0_)), sizeof(Px)))) {
    // calloc reports failure with null rather than by throwing.
    if (!px_) throw std::bad_alloc();
}

// Premultiplied "over".
void SdlCanvas::over(int px, int py, Rgba c, float coverage) {
    // There is no bounds check here: px must be within 0 to pw_ - 1 and py within y0_ to y1_ - 1.
    // The colour c is straight and gets multiplied by its alpha here, while the stored pixel is
    // premultiplied already. White at half coverage over an empty pixel stores 32768 in all four
    // channels.
    float a = c.a * coverage;
    if (a <= 0) return;
    Px& d = px_[static_cast<size_t>(py - y0_) * static_cast<size_t>(pw_) + static_cast<size_t>(px)];
    float k = 1 - a;
    constexpr float kOne = 1.f / 65535;
    d.r = to16(c.r * a + d.r * kOne * k);
    d.g = to16(c.g * a + d.g * kOne * k);
    d.b = to16(c.b * a + d.b * kOne * k);
    d.a = to16(a + d.a * kOne * k);
}

// Paints where sdf, in display units, is negative, with soft edges, inside the given bounds.
// `distance` promises that sdf changes by no more than the distance moved; one sample at a block's
// centre can then settle 8 x 8 pixels. Without that promise, each pixel is sampled.
template <class Sdf>
void SdlCanvas::shape(const Sdf& sdf, const Paint& p, float left, float top, float right, float bottom, bool distance) {
    // One pixel of margin, since an edge's partial coverage reaches half a pixel beyond the shape.
    int x0 = std::max(0, static_cast<int>(std::floor(left * s_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(top * s_)) - 1);
    int x1 = std::min(pw_, static_cast<int>(std::ceil(right * s_)) + 1);
    int y1 = std::min(ph_, static_cast<int>(std::ceil(bottom * s_)) + 1);
    if (x0 >= x1 || y0 >= y1 || y0 >= y1_ || y1 <= y0_) return;
    constexpr int kBlock = 8;
    // A pixel centre of a block is at most this far from the block's centre
    // (pixels), plus the half pixel over which coverage goes from 0 to 1 and
    // a margin for rounding.
    constexpr float kReach = (kBlock - 1) * 0.70710678f + 0.5f + 0.05f;
    const int blocks = (x1 - x0 + kBlock - 1) / kBlock;
    // 0 means sample each pixel, -1 that the block is empty, 1 that it is full. Without `distance`
    // the zeros simply stay.
    blocks_.assign(static_cast<size_t>(blocks), 0);
    // The blocks stand where they would in the whole picture; a band paints
    // its own rows of them.
    int first = y0 + std::max(0, y0_ - y0) / kBlock * kBlock;
    // With y0 = 3 and a band from row 20, the first block starts at 3 + 16 = 19, and its row 19 is
    // skipped below.
    for (int by = first; by < std::min(y1, y1_); by += kBlock) {
        // Not cut at the band's end: the block's centre, and so its kind, must be the same in
        // every band or seams could show.
        int by1 = std::min(by + kBlock, y1);
        if (distance) {
            float cy = static_cast<float>(by + by1) / 2;
            for (int b = 0; b < blocks; ++b) {
                int bx = x0 + b * kBlock, bx1 = std::min(bx + kBlock, x1);
                float d = sdf(static_cast<float>(bx + bx1) / 2 / s_, cy / s_) * s_;
                // kReach is about 5.5 pixels, so a centre 6 pixels outside rules out the block and
                // one 6 pixels inside fills it.
                blocks_[static_cast<size_t>(b)] = d >= kReach ? -1 : d <= -kReach ? 1 : 0;
            }
        }
        for (int py = std::max(by, y0_); py < std::min(by1, y1_); ++py) {
            float uy = (py + 0.5f) / s_;
            // The paint is asked once a row, so a colour can vary down the picture but not across
            // it.
            Rgba c = p.at(uy);
            if (c.a <= 0) continue;
            // Where coverage is whole and the colour opaque, over is a plain store.
            bool opaque = c.a == 1;
            // Premultiplied and straight values are equal at alpha 1, so the colour can be stored
            // as it is.
            Px solid{to16(c.r), to16(c.g), to16(c.b), to16(1)};
            Px* row = px_.get() + static_cast<size_t>(py - y0_) * static_cast<size_t>(pw_);
            for (int b = 0; b < blocks; ++b) {
                int bx = x0 + b * kBlock, bx1 = std::min(bx + kBlock, x1);
                signed char kind = blocks_[static_cast<size_t>(b)];
                if (kind < 0) continue;
                if (kind > 0) {
                    if (opaque)
                        std::fill(row + bx, row + bx1, solid);
                    else
                        for (int px = bx; px < bx1; ++px) over(px, py, c, 1);
                    continue;
                }
                for (int px = bx; px < bx1; ++px) {
                    float d = sdf((px + 0.5f) / s_, uy) * s_;  // in pixels
                    // Coverage is a half on the edge itself, whole from half a pixel inside and
                    // none from half a pixel outside; 0.25 pixels outside gives 0.25.
                    float cov = std::clamp(0.5f - d, 0.f, 1.f);
                    if (cov > 0) over(px, py, c, cov);
                }
            }
        }
    }
}

void SdlCanvas::fill(const std::function<float(float, float)>& sdf, const Paint& p, float left, float top, float right,
                     float bottom) {
    shape(sdf, p, left, top, right, bottom, false);  // any function: no promise that it is a distance
}

void SdlCanvas::rounded_rect(float x, float y, float w, float h, float r, const Paint& p) {
    float cx = x + w / 2, cy = y + h / 2;
    shape([=](float u, float v) { return sd_rounded_box(u, v, cx, cy, w / 2, h / 2, r); }, p, x, y, x + w, y + h, true);
}

// The stroke lies wholly inside the rectangle, from the edge to t within, so the rectangle's own
// bounds are enough. For t = 2, distances 0 and -2 both become 0, the stroke's two edges, and -1
// becomes -1, its middle.
void SdlCanvas::rounded_rect_outline(float x, float y, float w, float h, float r, float t, const Paint& p) {
    float cx = x + w / 2, cy = y + h / 2;
    shape([=](float u, float v) { return std::fabs(sd_rounded_box(u, v, cx, cy, w / 2, h / 2, r) + t / 2) - t / 2; }, p,
          x, y, x + w, y + h, true);
}

void SdlCanvas::circle(float cx, float cy, float r, const Paint& p) {
    shape([=](float u, float v) { return std::hypot(u - cx, v - cy) - r; }, p, cx - r, cy - r, cx + r, cy + r, true);
}

// Unlike the rectangle's outline, the stroke is centred on the radius, t / 2 to each side.
void SdlCanvas::ring(float cx, float cy, float r, float t, const Paint& p) {
    shape([=](float u, float v) { return std::fabs(std::hypot(u - cx, v - cy) - r) - t / 2; }, p, cx - r - t,
          cy - r - t, cx + r + t, cy + r + t, true);
}

// Distance to a segment less half the thickness gives round ends, which reach h past the end
// points; the bounds are widened to match.
void SdlCanvas::line(float x0, float y0, float x1, float y1, float t, const Paint& p) {
    float h = t / 2;
    shape([=](float u, float v) { return sd_segment(u, v, x0, y0, x1, y1) - h; }, p, std::min(x0, x1) - h,
          std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, true);
}

// Fewer than three points draw nothing. The outline closes itself, as j starts at the last point.
void SdlCanvas::polygon(const std::vector<Point>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (auto q : pts) {
        l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
    }
    // Signed distance to a simple polygon: nearest edge, sign by crossings.
    shape(
        [&pts](float u, float v) {
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                d = std::min(d, sd_segment(u, v, pts[j].x, pts[j].y, pts[i].x, pts[i].y));
                // Counts edges crossed by a ray to the right, an odd number being inside. An edge
                // counts only if its ends lie on different sides of v, so a level edge never
                // reaches the division by its height.
                if ((pts[i].y > v) != (pts[j].y > v) &&
                    u < (pts[j].x - pts[i].x) * (v - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        p, l, t, r, b, true);
}

void SdlCanvas::star(float cx, float cy, float outer, float inner, int points, const Paint& p) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, straight up as y grows downwards, and goes round once in 2 *
        // points steps, outer and inner corners in turn: 36 degrees a step for five points.
        float a = static_cast<float>(M_PI) * (static_cast<float>(i) / points - 0.5f);
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(pts, p);
}

// The position is in display units but the surface is copied pixel for pixel, never scaled, so it
// must already be made for this canvas's scale. It works on a converted copy, and `alpha`
// multiplies each pixel's own.
void SdlCanvas::blit(SDL_Surface* s, float x, float y, float alpha) {
    if (!s) return;
    sdl::SurfacePtr converted(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* src = converted.get();
    if (!src) return;
    SDL_LockSurface(src);
    int ox = static_cast<int>(std::lround(x * s_)), oy = static_cast<int>(std::lround(y * s_));
    for (int j = 0; j < src->h; ++j) {
        int py = oy + j;
        // Clipping is done here, row by row and column by column, because over does none.
        if (py < y0_ || py >= y1_) continue;
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + j * src->pitch);
        for (int i = 0; i < src->w; ++i) {
            int px = ox + i;
            if (px < 0 || px >= pw_) continue;
            std::uint32_t v = row[i];
            Rgba c{((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f,
                   ((v >> 24) & 0xFF) / 255.f};
            over(px, py, c, alpha);
        }
    }
    SDL_UnlockSurface(src);
}

// The surface is only as high as the band, with y0_ as its top row. Null if SDL can't make it.
sdl::SurfacePtr SdlCanvas::to_surface() const {
    sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, pw_, y1_ - y0_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    SdlCanvas::rows_into(out.get(), 0);
    return out;
}

// Puts the band at its own place in a surface of the whole picture, replacing the rows there. A
// surface of another size or format is left untouched.
void SdlCanvas::to_rows(SDL_Surface* s) const {
    if (s && s->w == pw_ && s->h == ph_ && s->format->format == SDL_PIXELFORMAT_ARGB8888) rows_into(s, y0_);
}

void SdlCanvas::rows_into(SDL_Surface* s, int top) const {
    // Most pixels are either empty or opaque: an opaque one's channels come
    // from a table, the same values the division below gives.
    static const std::vector<std::uint8_t> opaque = [] {
        // One entry for each 16-bit value, so any channel can index it unchecked.
        std::vector<std::uint8_t> t(65536);
        for (std::uint32_t v = 0; v < t.size(); ++v)
            t[v] = static_cast<std::uint8_t>(round_up_half(std::clamp(static_cast<float>(v) / 65535, 0.f, 1.f) * 255));
        return t;
    }();
    SDL_LockSurface(s);
    for (int y = 0; y < y1_ - y0_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + (top + y) * s->pitch);
        const Px* src = px_.get() + static_cast<size_t>(y) * static_cast<size_t>(pw_);
        for (int x = 0; x < pw_; ++x) {
            const Px& c = src[x];
            if (c.a == 0) {
                row[x] = 0;
                continue;
            }
            if (c.a == 65535) {
                row[x] =
                    0xFF000000u | (std::uint32_t{opaque[c.r]} << 16) | (std::uint32_t{opaque[c.g]} << 8) | opaque[c.b];
                continue;
            }
            float a = c.a / 65535.f;
            auto ch = [&c](std::uint16_t v) {
                // Undoes the premultiplying; alpha 0 was dealt with above, so this can't divide by
                // zero. A channel and alpha both at 32768 give 255 with alpha 128.
                float straight = static_cast<float>(v) / c.a;
                return round_up_half(std::clamp(straight, 0.f, 1.f) * 255);
            };
            row[x] = (round_up_half(a * 255) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    SDL_UnlockSurface(s);
}

void SdlCanvas::caption(std::string_view text, float cx, float cy, float size, Rgba colour, bool shadow) {
    if (!fonts_ || text.empty()) return;
    // A band well clear of the caption (its lines and shadow are within
    // twice its size of its centre) renders nothing of it.
    float reach = 2 * size + 4;
    // Tested before any text is rendered, as a picture painted in bands draws the same caption
    // once for each band.
    if ((cy + reach) * s_ < static_cast<float>(y0_) || (cy - reach) * s_ > static_cast<float>(y1_)) return;
    std::string t(text);
    auto col = [](Rgba v) {
        return SDL_Color{static_cast<Uint8>(v.r * 255), static_cast<Uint8>(v.g * 255), static_cast<Uint8>(v.b * 255),
                         255};
    };
    sdl::SurfacePtr s, sh;
    {
        // Held from fetching the font until both texts are rendered with it; the blits below need
        // only the finished surfaces.
        std::lock_guard<std::mutex> hold(fonts_->lock());
        TTF_Font* f = fonts_->bold(static_cast<int>(std::lround(size * s_)));
        if (!f) return;
        // Rendered with full alpha whatever the colour's own, which the blit applies; otherwise it
        // would count twice.
        s.reset(TTF_RenderUTF8_Blended(f, t.c_str(), col(colour)));
        if (s && shadow) sh.reset(TTF_RenderUTF8_Blended(f, t.c_str(), SDL_Color{0, 0, 0, 255}));
    }
    if (!s) return;
    // The text's size comes in pixels and is turned back to display units for centring: 60 pixels
    // at scale 2 are 30 units, so the left edge is 15 left of cx.
    float w = static_cast<float>(s->w) / s_, h = static_cast<float>(s->h) / s_;
    // The shadow goes first, so that the text covers it.
    if (sh) blit(sh.get(), cx - w / 2, cy - h / 2 + 1.5f, 0.25f);
    blit(s.get(), cx - w / 2, cy - h / 2, colour.a);
}
