#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/sprite_area.h"
#include "engine/timing.h"
#include "platform/sdl/canvas.h"

namespace {
SDL_Color colour_of(std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>(c & 0xFF), 255};
}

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
    float fx = static_cast<float>(src->w) / static_cast<float>(w), fy = static_cast<float>(src->h) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        float y0 = static_cast<float>(y) * fy, y1 = y0 + fy;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            float x0 = static_cast<float>(x) * fx, x1 = x0 + fx;
            float a = 0, r = 0, g = 0, b = 0, area = 0;  // premultiplied sums, weighted by the overlap
            for (int sy = static_cast<int>(y0); sy < std::min(src->h, static_cast<int>(std::ceil(y1))); ++sy) {
                float wy = std::min(y1, sy + 1.f) - std::max(y0, static_cast<float>(sy));
                auto* srow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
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
            auto ch = [a](float c) { return a > 0 ? static_cast<std::uint32_t>(std::lround(std::clamp(c / a, 0.f, 255.f))) : 0u; };
            std::uint32_t alpha = area > 0 ? static_cast<std::uint32_t>(std::lround(std::clamp(a / area, 0.f, 255.f))) : 0u;
            row[x] = (alpha << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
        }
    }
    return out;
}

// An opaque picture as a PNG: the alpha a renderer leaves is meaningless.
// Where the frame stands in the output. With a logical size the frame keeps
// its aspect, bars round it: one side fills the output, the other is the
// logical side at the scale, cut to whole pixels, and the frame is centred.
SDL_Rect drawn_frame(SDL_Renderer* r, int w, int h) {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    if (lw <= 0 || lh <= 0) return {0, 0, w, h};
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    auto side = [](int logical, float scale, int output) {
        float drawn = static_cast<float>(logical) * scale;
        if (std::fabs(drawn - static_cast<float>(output)) < 0.5f) return output;
        return std::clamp(static_cast<int>(std::floor(drawn)), 1, output);
    };
    int fw = side(lw, sx, w), fh = side(lh, sy, h);
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

bool write_png(SDL_Surface* s, const std::string& file, std::string& error) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0));
    if (rgb && IMG_SavePNG(rgb.get(), file.c_str()) == 0) return true;
    error = "cannot write " + file + ": " + SDL_GetError();
    return false;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Fonts& fonts, const Look& look) : r_(r), fonts_(fonts), look_(look) {}

void SdlRenderer::clear_scaled() {
    sprites_.clear();
    backdrops_.clear();
    toasts_.clear();
    texts_.clear();
    pictures_.clear();
    card_ = Tex{};
}

long long SdlRenderer::texture_count() const {
    long long n = static_cast<long long>(texts_.size() + backdrops_.size() + toasts_.size()) + (card_.tex ? 1 : 0);
    for (const auto& [k, v] : sprites_) n += static_cast<long long>(v.size());
    for (const auto& [id, p] : pictures_) n += static_cast<long long>(p.texs.size());
    return n;
}

// Art is drawn at the pixels the window really has, so that it stays crisp
// on a high-density screen; it is redrawn when that changes.
void SdlRenderer::update_scale() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow <= 0) return;
    float s = std::min(static_cast<float>(ow) / kDisplayWidth, static_cast<float>(oh) / kDisplayHeight);
    float q = std::clamp(std::ceil(s * 2) / 2, 1.f, 4.f);
    if (q != scale_) {
        clear_scaled();
        scale_ = q;
    }
}

Tex SdlRenderer::make(sdl::SurfacePtr s, float scale) {
    Tex t;
    if (!s) return t;
    t.tex.reset(SDL_CreateTextureFromSurface(r_, s.get()));
    if (t.tex) SDL_SetTextureBlendMode(t.tex.get(), SDL_BLENDMODE_BLEND);
    t.w = static_cast<float>(s->w) / scale;
    t.h = static_cast<float>(s->h) / scale;
    return t;
}

Tex& SdlRenderer::sprite_tex(const Sprite& s, int frame) {
    auto it = sprites_.find(std::string(s.name));
    if (it == sprites_.end()) it = sprites_.emplace(std::string(s.name), std::vector<Tex>{}).first;
    auto& v = it->second;
    size_t f = static_cast<size_t>(std::max(frame, 0));
    if (v.size() <= f) v.resize(f + 1);
    if (!v[f].tex) {
        SdlCanvas c(std::max(1, s.width), std::max(1, s.height), scale_, &fonts_);
        look_.paint_sprite(c, s, frame);
        v[f] = make(c.to_surface(), scale_);
    }
    return v[f];
}

Tex& SdlRenderer::text_tex(const std::string& line, TTF_Font* font, int px, std::uint32_t colour, bool bold) {
    auto key = std::make_tuple(line, px, colour, bold);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        sdl::SurfacePtr s(line.empty() || !font ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), colour_of(colour)));
        it = texts_.emplace(key, make(std::move(s), scale_)).first;
    }
    it->second.used = draws_;
    return it->second;
}

Tex& SdlRenderer::backdrop(std::string_view screen) {
    auto it = backdrops_.find(screen);
    if (it == backdrops_.end()) {
        // A whole window of pixels each: only the last two screens' are kept
        // (going to a level and back finds both).
        while (backdrops_.size() >= 2) {
            auto old = std::min_element(backdrops_.begin(), backdrops_.end(),
                                        [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            backdrops_.erase(old);
        }
        SdlCanvas c(kDisplayWidth, kDisplayHeight, scale_, &fonts_);
        look_.paint_backdrop(c, screen);
        it = backdrops_.emplace(std::string(screen), make(c.to_surface(), scale_)).first;
    }
    it->second.used = draws_;
    return it->second;
}

void SdlRenderer::evict() {
    // Looked over twice a second: what was not drawn lately goes, and is
    // made again if it comes back.
    if (draws_ % 15 != 0) return;
    // Pictures left behind (a picture stays while it is on the screen).
    std::erase_if(pictures_, [this](const auto& p) { return draws_ - p.second.used > 30; });
    // Texts of screens left behind: hints and answers are many and wide.
    if (texts_.size() < 64) return;
    std::erase_if(texts_, [this](const auto& t) { return draws_ - t.second.used > 60; });
}

void SdlRenderer::prepare_pictures() {
    for (int id = 0; id < look_.glyph_pictures(); ++id) prepare_picture(id, scale_);
}

// A picture's glyphs are made the first time it is drawn, at k pixels per
// unit: rendering the emoji of all 128 at start would hold up the first frame.
SdlRenderer::PictureTex& SdlRenderer::prepare_picture(int picture, float k) {
    if (!card_.tex) {
        SdlCanvas c(look_.glyph_box_width(), look_.glyph_box_height(), scale_, &fonts_);
        look_.paint_picture_card(c);
        card_ = make(c.to_surface(), scale_);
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
                if (TTF_Font* f = fonts_.bold(px)) s.reset(TTF_RenderUTF8_Blended(f, it.text.c_str(), colour_of(it.colour)));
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

void SdlRenderer::draw_picture(int picture, int pframe, const SDL_FRect& dst) {
    float bw = static_cast<float>(look_.glyph_box_width()), bh = static_cast<float>(look_.glyph_box_height());
    float kx = dst.w / bw, ky = dst.h / bh;
    PictureTex& pt = prepare_picture(picture, std::max(kx, ky) * scale_);
    SDL_RenderCopyF(r_, card_.tex.get(), nullptr, &dst);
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
        SDL_FRect d{dst.x + (static_cast<float>(it.x) - w / 2) * kx, dst.y + (static_cast<float>(it.y) - h / 2) * ky, w * kx, h * ky};
        SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
    }
}

void SdlRenderer::draw_sprite(const Drawable& d, double view_top) {
    const Sprite& s = d.sprite;
    PlacedSprite at = place_sprite(s, d.x, d.y - view_top, d.xscale, d.yscale);
    double l = at.area.left, t = at.area.top, w = at.width, h = at.height;
    if (l > kDisplayWidth || t > kDisplayHeight || l + w < 0 || t + h < 0 || w == 0 || h == 0) return;
    SDL_FRect dst{static_cast<float>(l), static_cast<float>(t), static_cast<float>(w), static_cast<float>(h)};
    if (GlyphFrame g = look_.glyph_frame(s.name, d.frame); g.shown()) {
        draw_picture(g.picture, g.frame, dst);
        return;
    }
    int flip = (at.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (at.flip_y ? SDL_FLIP_VERTICAL : 0);
    Tex& tex = sprite_tex(s, std::min(d.frame, std::max(s.frames, 1) - 1));
    if (tex.tex) SDL_RenderCopyExF(r_, tex.tex.get(), nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::draw_text(const Drawable& d, double view_top) {
    TextLook look = look_.text_look(d.state.font);
    int px = static_cast<int>(std::lround(look.size * scale_));
    TTF_Font* f = fonts_.text(px);
    if (!f) return;
    float y = static_cast<float>(d.y - view_top);
    float skip = static_cast<float>(TTF_FontLineSkip(f)) / scale_;
    size_t start = 0;
    while (start <= d.text.size()) {
        size_t end = d.text.find('#', start);
        if (end == std::string::npos) end = d.text.size();
        std::string line = d.text.substr(start, end - start);
        Tex& t = text_tex(line, f, px, d.state.colour, false);
        // A line wider than its room is narrowed about the middle of its
        // slot, so that it stays centred where it stands.
        float fit = look.room > 0 && t.w > look.room ? look.room / t.w : 1;
        if (t.tex) {
            float w = t.w * fit, h = t.h * fit;
            float x = static_cast<float>(d.x) - (d.state.align == Align::Centre ? w / 2 : 0);
            SDL_FRect r{x, y + (t.h - h) / 2, w, h};
            SDL_RenderCopyF(r_, t.tex.get(), nullptr, &r);
        }
        y += skip;
        start = end + 1;
    }
}

void SdlRenderer::draw_label(const Drawable& d, double view_top) {
    if (d.size <= 0 || d.text.empty()) return;
    int px = static_cast<int>(std::lround(d.size * scale_));
    Tex& t = text_tex(d.text, fonts_.bold(px), px, d.colour, true);
    if (!t.tex) return;
    SDL_FRect r{static_cast<float>(d.x) - t.w / 2, static_cast<float>(d.y - view_top) - t.h / 2, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex.get(), nullptr, &r);
}

void SdlRenderer::draw_toast(const Toast& toast) {
    auto it = toasts_.find(toast.text);
    if (it == toasts_.end()) {
        int tw = 0, th = 0;
        TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(20 * scale_)));
        if (f) TTF_SizeUTF8(f, toast.text.c_str(), &tw, &th);
        float w = std::min(420.f, static_cast<float>(tw) / scale_ + 44);
        SdlCanvas cv(static_cast<int>(w), 52, scale_, &fonts_);
        cv.rounded_rect(0, 2, w, 50, 25, rgb(0x000000, 0.2f));
        cv.rounded_rect(0, 0, w, 48, 24, rgb(0x24324A, 0.92f));
        cv.caption(toast.text, w / 2, 24, 20, rgb(0xFFFFFF), false);
        it = toasts_.emplace(toast.text, make(cv.to_surface(), scale_)).first;
    }
    const Tex& t = it->second;
    if (!t.tex) return;
    // Fades out over its last few frames.
    float a = std::clamp(static_cast<float>(toast.frames_left) / 8.f, 0.f, 1.f);
    SDL_SetTextureAlphaMod(t.tex.get(), static_cast<Uint8>(a * 255));
    SDL_FRect d{kDisplayWidth / 2.f - t.w / 2, 560, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
}

// A blocking message: the game dimmed under a card with the text and the
// button that closes it (any tap does).
void SdlRenderer::draw_box(const std::string& text) {
    std::string key = "\x01" + text;  // beside the toasts, never one of them
    auto it = toasts_.find(key);
    if (it == toasts_.end()) {
        const float w = 360, pad = 24;
        TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(22 * scale_)));
        sdl::SurfacePtr words(f ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour_of(0x24324A),
                                                                  static_cast<Uint32>((w - 2 * pad) * scale_))
                                : nullptr);
        float th = words ? static_cast<float>(words->h) / scale_ : 0;
        float h = pad + th + 20 + 52 + pad;
        SdlCanvas cv(static_cast<int>(w), static_cast<int>(h) + 4, scale_, &fonts_);
        cv.rounded_rect(0, 4, w, h, 22, rgb(0x000000, 0.25f));
        cv.rounded_rect(0, 0, w, h, 22, rgb(0xFFFFFF));
        if (words) cv.blit(words.get(), w / 2 - static_cast<float>(words->w) / scale_ / 2, pad);
        float by = pad + th + 20;
        cv.rounded_rect(w / 2 - 70, by, 140, 52, 26, rgb(0x2E7DD7));
        cv.caption("OK", w / 2, by + 26, 24, rgb(0xFFFFFF), false);
        it = toasts_.emplace(key, make(cv.to_surface(), scale_)).first;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 0x1B, 0x24, 0x33, 150);
    SDL_FRect all{0, 0, kDisplayWidth, kDisplayHeight};
    SDL_RenderFillRectF(r_, &all);
    const Tex& t = it->second;
    if (!t.tex) return;
    SDL_FRect d{kDisplayWidth / 2.f - t.w / 2, kDisplayHeight / 2.f - t.h / 2, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
}

void SdlRenderer::paint(const FrameView& frame, const Toast* toast) {
    update_scale();
    ++draws_;
    SDL_SetRenderDrawColor(r_, 0x1B, 0x24, 0x33, 255);
    SDL_RenderClear(r_);
    Tex& bd = backdrop(frame.screen);
    if (bd.tex) {
        SDL_FRect d{0, 0, kDisplayWidth, kDisplayHeight};
        SDL_RenderCopyF(r_, bd.tex.get(), nullptr, &d);
    }
    for (const Drawable& d : frame.items) {
        switch (d.kind) {
            case Drawable::Kind::Sprite: draw_sprite(d, frame.view_top); break;
            case Drawable::Kind::Text: draw_text(d, frame.view_top); break;
            case Drawable::Kind::Label: draw_label(d, frame.view_top); break;
        }
    }
    if (toast && toast->holds) draw_box(toast->text);
    else if (toast && toast->frames_left > 0 && !toast->text.empty()) draw_toast(*toast);
    evict();
}

bool SdlRenderer::save_png(const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // The game's frame alone, at the scale it is drawn, without the bars.
    SDL_Rect frame = drawn_frame(r_, w, h);
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || SDL_RenderReadPixels(r_, &frame, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    return write_png(s.get(), file, error);
}

bool SdlRenderer::write_sheet(Fonts& fonts, const Look& look, const std::string& file, std::string& error) {
    PictureSheet sheet = look.picture_sheet();
    sdl::SurfacePtr surf(SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr sr(surf ? SDL_CreateSoftwareRenderer(surf.get()) : nullptr);
    if (!sr) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        return false;
    }
    {
        SdlRenderer r(sr.get(), fonts, look);
        r.prepare_pictures();
        SDL_Color bg = colour_of(sheet.background);
        SDL_SetRenderDrawColor(sr.get(), bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(sr.get());
        TTF_Font* f = fonts.bold(sheet.label_size);
        for (const PictureSheet::Cell& cell : sheet.cells) {
            float y = cell.label_y;
            for (std::size_t start = 0; start <= cell.label.size();) {
                std::size_t end = std::min(cell.label.find('#', start), cell.label.size());
                Tex& t = r.text_tex(cell.label.substr(start, end - start), f, sheet.label_size, sheet.label_colour, true);
                if (t.tex) {
                    float fit = t.w > cell.label_room ? cell.label_room / t.w : 1;
                    SDL_FRect d{cell.label_x, y, t.w * fit, t.h * fit};
                    SDL_RenderCopyF(sr.get(), t.tex.get(), nullptr, &d);
                    y += t.h * fit;
                }
                start = end + 1;
            }
            r.draw_picture(cell.picture, 0, SDL_FRect{cell.x, cell.y, cell.w, cell.h});
        }
        SDL_RenderPresent(sr.get());
    }
    sr.reset();
    return write_png(surf.get(), file, error);
}
