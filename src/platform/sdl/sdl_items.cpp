// The items of a frame drawn: the question pictures, made glyph by glyph at
// the scale they are shown, the texts, and where each item lands.
#include <algorithm>
#include <cmath>

#include "engine/sprite_area.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_internal.h"

using sdl::colour_of;

namespace {
// An area-averaged smaller copy of an ARGB surface: the emoji font has one
// large size, and a glyph made at the size it is shown stays sharp without
// keeping the large one.
sdl::SurfacePtr shrink(sdl::SurfacePtr s, int w, int h) {
    if (!s || w <= 0 || h <= 0 || (w >= s->w && h >= s->h)) return s;
    sdl::SurfacePtr src(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    s.reset();
    if (!src) return nullptr;
    sdl::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    float fx = static_cast<float>(src->w) / static_cast<float>(w),
          fy = static_cast<float>(src->h) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        float y0 = static_cast<float>(y) * fy, y1 = y0 + fy;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            float x0 = static_cast<float>(x) * fx, x1 = x0 + fx;
            float a = 0, r = 0, g = 0, b = 0, area = 0;  // premultiplied sums, weighted by the overlap
            for (int sy = static_cast<int>(y0); sy < std::min(src->h, static_cast<int>(std::ceil(y1))); ++sy) {
                float wy = std::min(y1, sy + 1.f) - std::max(y0, static_cast<float>(sy));
                auto* srow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                                    sy * src->pitch);
                for (int sx = static_cast<int>(x0); sx < std::min(src->w, static_cast<int>(std::ceil(x1))); ++sx) {
                    float wgt = wy * (std::min(x1, sx + 1.f) - std::max(x0, static_cast<float>(sx)));
                    std::uint32_t v = srow[sx];
                    float pa = static_cast<float>(v >> 24) * wgt;
                    a += pa;
                    r += static_cast<float>((v >> 16) & 0xFF) * pa;
                    g += static_cast<float>((v >> 8) & 0xFF) * pa;
                    b += static_cast<float>(v & 0xFF) * pa;
                    area += wgt;
                }
            }
            auto ch = [a](float c) {
                return a > 0 ? static_cast<std::uint32_t>(std::lround(std::clamp(c / a, 0.f, 255.f))) : 0u;
            };
            std::uint32_t alpha =
                area > 0 ? static_cast<std::uint32_t>(std::lround(std::clamp(a / area, 0.f, 255.f))) : 0u;
            row[x] = (alpha << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
        }
    }
    return out;
}
}  // namespace

void SdlRenderer::prepare_pictures() {
    for (int id = 0; id < look_.glyph_pictures(); ++id) prepare_picture(id, scale_);
}

// A picture's glyphs are made the first time it is drawn, at k pixels per
// unit: rendering the emoji of all 128 at start would hold up the first frame.
SdlRenderer::PictureTex& SdlRenderer::prepare_picture(int picture, float k) {
    if (!card_.tex && !card_.flat) {
        SdlCanvas c(look_.glyph_box_width(), look_.glyph_box_height(), scale_, &fonts_);
        look_.paint_picture_card(c);
        card_ = make(c.to_surface(), scale_, true);
    }
    // Quarter steps, so that a picture drawn a little larger or smaller (an
    // animation) is not made anew every frame.
    k = std::clamp(std::ceil(k * 4) / 4, 0.25f, 8.f);
    PictureTex& pt = pictures_[picture];
    pt.used = draws_;
    if (pt.k > 0 && k <= pt.k && k * 1.5f >= pt.k) return pt;
    pt = PictureTex{k, draws_, {}, {}};
    if (picture < 0 || picture >= look_.glyph_pictures()) return pt;
    const GlyphPicture& p = look_.glyph_picture(picture);
    std::map<std::tuple<bool, std::string, int, std::uint32_t>, int> made;
    bool emoji_used = false;
    for (const auto& frame : p.frames) {
        auto& ids = pt.item_tex.emplace_back();
        for (const Glyph& it : frame) {
            bool emoji = it.kind == Glyph::Kind::Emoji;
            int px = std::max(1, static_cast<int>(std::lround(it.size * k)));
            auto key = std::make_tuple(emoji, it.text, px, emoji ? 0u : it.colour);
            if (auto m = made.find(key); m != made.end()) {
                ids.push_back(m->second);
                continue;
            }
            sdl::SurfacePtr s;
            if (emoji && fonts_.emoji()) {
                s.reset(TTF_RenderUTF8_Blended(fonts_.emoji(), it.text.c_str(), SDL_Color{255, 255, 255, 255}));
                if (s && s->h > 0) {
                    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->w) * px / s->h)));
                    s = shrink(std::move(s), w, px);
                }
                emoji_used = true;
            } else if (!emoji) {
                if (TTF_Font* f = fonts_.bold(px))
                    s.reset(TTF_RenderUTF8_Blended(f, it.text.c_str(), colour_of(it.colour)));
            }
            int id = static_cast<int>(pt.texs.size());
            pt.texs.push_back(make(std::move(s), k));
            made.emplace(key, id);
            ids.push_back(id);
        }
    }
    // The emoji font keeps every glyph it rendered at its one large size.
    if (emoji_used) fonts_.forget_emoji_glyphs();
    return pt;
}

namespace {
void unite(SDL_FRect& a, const SDL_FRect& b) {
    if (b.w <= 0 || b.h <= 0) return;
    if (a.w <= 0 || a.h <= 0) {
        a = b;
        return;
    }
    float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    float r = std::max(a.x + a.w, b.x + b.w), bo = std::max(a.y + a.h, b.y + b.h);
    a = {l, t, r - l, bo - t};
}

bool within(const SDL_FRect& r, float bottom) {
    return r.w > 0 && r.h > 0 && r.x < kDisplayWidth && r.y < bottom && r.x + r.w > 0 && r.y + r.h > 0;
}
}  // namespace

// With `area`, nothing is drawn: the glyphs' extent is added to it.
void SdlRenderer::draw_picture(int picture, int pframe, const SDL_FRect& dst, SDL_FRect* area) {
    float bw = static_cast<float>(look_.glyph_box_width()), bh = static_cast<float>(look_.glyph_box_height());
    float kx = dst.w / bw, ky = dst.h / bh;
    PictureTex& pt = prepare_picture(picture, std::max(kx, ky) * scale_);
    if (area)
        unite(*area, dst);
    else
        copy(card_, dst);
    if (picture < 0 || picture >= look_.glyph_pictures()) return;
    const GlyphPicture& p = look_.glyph_picture(picture);
    if (p.frames.empty() || pt.item_tex.size() != p.frames.size()) return;
    size_t f = static_cast<size_t>(std::clamp(pframe, 0, static_cast<int>(p.frames.size()) - 1));
    const auto& items = p.frames[f];
    for (size_t i = 0; i < items.size() && i < pt.item_tex[f].size(); ++i) {
        const Glyph& it = items[i];
        int id = pt.item_tex[f][i];
        if (id < 0 || !pt.texs[static_cast<size_t>(id)].tex) continue;
        const Tex& t = pt.texs[static_cast<size_t>(id)];
        // An emoji is scaled to the glyph's height; a text keeps its size.
        bool emoji = it.kind == Glyph::Kind::Emoji;
        float h = emoji ? static_cast<float>(it.size) : t.h;
        float w = emoji ? t.w * h / t.h : t.w;
        SDL_FRect d{dst.x + (static_cast<float>(it.x) - w / 2) * kx, dst.y + (static_cast<float>(it.y) - h / 2) * ky,
                    w * kx, h * ky};
        if (area)
            unite(*area, d);
        else
            SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
    }
}

// With `area`, nothing is drawn: the lines' extent is added to it, and
// `narrowed` says whether a line is narrowed.
void SdlRenderer::draw_text(const Drawable& d, SDL_FRect* area, bool* narrowed) {
    TextLook look = look_.text_look(d.state.font);
    int px = static_cast<int>(std::lround(look.size * scale_));
    TTF_Font* f = fonts_.text(px);
    if (!f) return;
    float y = static_cast<float>(d.y);
    float skip = static_cast<float>(TTF_FontLineSkip(f)) / scale_;
    std::string_view text = d.text;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('#', start);
        if (end == std::string_view::npos) end = text.size();
        Tex& t = text_tex(text.substr(start, end - start), f, px, d.state.colour, false);
        // A line wider than its room is narrowed about the middle of its
        // slot, so that it stays centred where it stands.
        float fit = look.room > 0 && t.w > look.room ? look.room / t.w : 1;
        if (narrowed && fit < 1) *narrowed = true;
        if (t.tex) {
            float w = t.w * fit, h = t.h * fit;
            float x = static_cast<float>(d.x) - (d.state.align == Align::Centre ? w / 2 : 0);
            SDL_FRect r{x, y + (t.h - h) / 2, w, h};
            if (area)
                unite(*area, r);
            else
                copy(t, r);
        }
        y += skip;
        start = end + 1;
    }
}

// Where an item paints, making what it needs; the textures it uses are
// marked as used in this paint. Empty when outside the display's width and
// 0 to `bottom`.
void SdlRenderer::measure(Shown& s, float bottom) {
    const Drawable& d = s.d;
    s.rect = {};
    s.tex = nullptr;
    s.glyphs = {};
    s.scaled = false;
    switch (d.kind) {
        case Drawable::Kind::Sprite: {
            const Sprite& sp = d.sprite;
            PlacedSprite at = place_sprite(sp, d.x, d.y, d.xscale, d.yscale);
            double l = at.area.left, t = at.area.top, w = at.width, h = at.height;
            if (l > kDisplayWidth || t > bottom || l + w < 0 || t + h < 0 || w == 0 || h == 0) return;
            s.dst = {static_cast<float>(l), static_cast<float>(t), static_cast<float>(w), static_cast<float>(h)};
            s.flip = (at.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (at.flip_y ? SDL_FLIP_VERTICAL : 0);
            if (GlyphFrame g = look_.glyph_frame(sp.name, d.frame); g.shown()) {
                s.glyphs = g;
                s.scaled = true;  // its emoji are
                draw_picture(g.picture, g.frame, s.dst, &s.rect);
                return;
            }
            s.tex = &sprite_tex(sp, shown_frame(sp, d.frame));
            if (s.tex->tex || s.tex->flat) s.rect = s.dst;
            s.scaled = s.flip || (s.tex->tex && !at_own_pixels(*s.tex, s.dst));
            return;
        }
        case Drawable::Kind::Text: draw_text(d, &s.rect, &s.scaled); break;
        case Drawable::Kind::Label: {
            if (d.size <= 0 || d.text.empty()) return;
            int px = static_cast<int>(std::lround(d.size * scale_));
            Tex& t = text_tex(d.text, fonts_.bold(px), px, d.colour, true);
            if (!t.tex) return;
            s.tex = &t;
            s.rect = {static_cast<float>(d.x) - t.w / 2, static_cast<float>(d.y) - t.h / 2, t.w, t.h};
            break;
        }
    }
    if (!within(s.rect, bottom)) s.rect = {};
}

void SdlRenderer::draw(const Shown& s) {
    switch (s.d.kind) {
        case Drawable::Kind::Sprite:
            if (s.glyphs.shown())
                draw_picture(s.glyphs.picture, s.glyphs.frame, s.dst);
            else if (s.tex)
                copy(*s.tex, s.dst, static_cast<SDL_RendererFlip>(s.flip));
            break;
        case Drawable::Kind::Text: draw_text(s.d, nullptr); break;
        case Drawable::Kind::Label:
            if (s.tex) copy(*s.tex, s.rect);
            break;
    }
}
