#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <tuple>

#include "engine/sprite_area.h"
#include "engine/timing.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_renderer_internal.h"

using sdl::colour_of;

SdlRenderer::SdlRenderer(SDL_Renderer* r, Fonts& fonts, const Look& look) : r_(r), fonts_(fonts), look_(look) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::clear_scaled() {
    sprites_.clear();
    backdrops_.clear();
    ahead_.clear();
    ahead_for_.clear();
    ahead_backdrops_.clear();
    spare_backdrop_.reset();
    toasts_.clear();
    texts_.clear();
    pictures_.clear();
    card_ = Tex{};
}

long long SdlRenderer::texture_count() const {
    long long n = static_cast<long long>(texts_.size() + backdrops_.size() + ahead_backdrops_.size() + toasts_.size()) +
        (card_.tex ? 1 : 0);
    for (const auto& [k, v] : sprites_)
        for (const Tex& t : v) n += t.tex ? 1 : 0;
    for (const auto& [id, p] : pictures_) n += static_cast<long long>(p.texs.size());
    return n;
}

// Art is drawn at the pixels the window really has (the scale the logical
// size gives it), so that it stays crisp on a high-density screen and is
// copied as it is, never stretched; it is redrawn when that changes. True
// when the target's size changed: whatever it held is gone.
bool SdlRenderer::update_scale() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow <= 0) return false;
    bool resized = ow != out_w_ || oh != out_h_;
    out_w_ = ow, out_h_ = oh;
    float s = std::min(static_cast<float>(ow) / kDisplayWidth, static_cast<float>(oh) / kDisplayHeight);
    float q = std::clamp(s, 0.25f, 4.f);
    if (q != scale_) {
        clear_scaled();
        scale_ = q;
        // The renderer cuts a clip to whole pixels, each side down: a place
        // repainted reaches this many units past what it holds.
        edge_ = std::max(1, static_cast<int>(std::ceil(2 / scale_)));
    }
    return resized;
}

// A painted picture, looked over once (on any thread): an opaque one is
// copied without blending (several times cheaper in software), and one of a
// single colour is, on a GPU, a fill rather than a texture.
struct Inspected {  // declared in the header, for the members that pass it
    sdl::SurfacePtr surface;
    bool opaque = false, flat = false;
    std::uint8_t alpha = 0;  // a picture of one see-through colour, made opaque: its alpha
    std::uint32_t colour = 0;
    std::vector<Piece> pieces;
};

namespace {
Inspected inspect(sdl::SurfacePtr s, bool software) {
    Inspected in;
    if (s && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        BandScan scan;
        scan_band(s.get(), scan);
        const bool opaque = scan.opaque, flat = scan.flat;
        const std::uint32_t first = scan.first;
        if (software && !opaque && !flat) {
            SDL_LockSurface(s.get());
            in.pieces = cut_into_pieces(s.get());
            SDL_UnlockSurface(s.get());
        }
        in.opaque = opaque;
        in.flat = flat && !software;
        in.colour = first;
        // In software, one see-through colour (a curtain) is copied as an
        // opaque picture at a constant alpha: twice as fast as pixel by pixel.
        if (software && flat && !opaque && (first >> 24) != 0) {
            if (sdl::SurfacePtr solid{SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB888, 0)}) {
                s = std::move(solid);
                in.alpha = static_cast<std::uint8_t>(first >> 24);
            }
        }
    }
    in.surface = std::move(s);
    return in;
}
}  // namespace

Tex SdlRenderer::make(sdl::SurfacePtr s, float scale, bool painted) {
    if (painted) return upload(inspect(std::move(s), software_), scale);
    Inspected plain;
    plain.surface = std::move(s);
    return upload(std::move(plain), scale);
}

Tex SdlRenderer::upload(Inspected in, float scale) {
    Tex t;
    SDL_Surface* s = in.surface.get();
    if (!s) return t;
    t.w = static_cast<float>(s->w) / scale;
    t.h = static_cast<float>(s->h) / scale;
    t.pw = s->w, t.ph = s->h;
    t.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    t.opaque = in.opaque;
    t.pieces = std::move(in.pieces);
    if (in.flat) {
        t.flat = true;
        t.colour = SDL_Color{static_cast<Uint8>(in.colour >> 16), static_cast<Uint8>(in.colour >> 8),
                             static_cast<Uint8>(in.colour), static_cast<Uint8>(in.colour >> 24)};
        return t;
    }
    t.tex.reset(SDL_CreateTextureFromSurface(r_, s));
    if (t.tex) SDL_SetTextureBlendMode(t.tex.get(), t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (t.tex && in.alpha) SDL_SetTextureAlphaMod(t.tex.get(), in.alpha);
    return t;
}

// A copy within a pixel of the texture's own size: not scaled.
bool SdlRenderer::at_own_pixels(const Tex& t, const SDL_FRect& dst) const {
    return std::fabs(dst.w * scale_ - static_cast<float>(t.pw)) < 1 &&
        std::fabs(dst.h * scale_ - static_cast<float>(t.ph)) < 1;
}

// The software renderer cuts a copy's size to whole pixels: one at its
// texture's own size is given a quarter pixel more, so that it lands on
// exactly those pixels rather than a row or column short, stretched. (A GPU
// samples the copy where it falls.)
SDL_FRect SdlRenderer::on_own_pixels(const Tex& t, const SDL_FRect& dst) const {
    if (!software_ || !at_own_pixels(t, dst)) return dst;
    return {dst.x, dst.y, (static_cast<float>(t.pw) + 0.25f) / scale_, (static_cast<float>(t.ph) + 0.25f) / scale_};
}

void SdlRenderer::copy(const Tex& t, const SDL_FRect& at, SDL_RendererFlip flip) {
    SDL_FRect dst = on_own_pixels(t, at);
    if (t.flat) {
        SDL_SetRenderDrawBlendMode(r_, t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, t.colour.r, t.colour.g, t.colour.b, t.colour.a);
        SDL_RenderFillRectF(r_, &dst);
    } else if (!t.tex) {
        return;
    } else if (flip != SDL_FLIP_NONE) {
        SDL_RenderCopyExF(r_, t.tex.get(), nullptr, &dst, 0, nullptr, flip);
    } else if (!t.pieces.empty() && dst.x >= 0 && dst.y >= 0 &&
               out_w_ == static_cast<int>(std::lround(kDisplayWidth * scale_)) &&
               out_h_ == static_cast<int>(std::lround(kDisplayHeight * scale_)) && at_own_pixels(t, dst)) {
        // The renderer puts a copy on whole pixels, truncating; each piece
        // is put where its pixels fall in the whole copy, half a pixel in so
        // that no rounding moves it.
        float px = std::floor(dst.x * scale_), py = std::floor(dst.y * scale_);
        for (const Piece& p : t.pieces) {
            SDL_FRect d{(px + static_cast<float>(p.src.x) + 0.5f) / scale_,
                        (py + static_cast<float>(p.src.y) + 0.5f) / scale_,
                        (static_cast<float>(p.src.w) + 0.25f) / scale_, (static_cast<float>(p.src.h) + 0.25f) / scale_};
            SDL_SetTextureBlendMode(t.tex.get(), p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(r_, t.tex.get(), &p.src, &d);
        }
        SDL_SetTextureBlendMode(t.tex.get(), SDL_BLENDMODE_BLEND);
    } else if (t.tex_h > t.ph) {
        SDL_Rect own{0, 0, t.pw, t.ph};  // a texture taller than its picture
        SDL_RenderCopyF(r_, t.tex.get(), &own, &dst);
    } else {
        SDL_RenderCopyF(r_, t.tex.get(), nullptr, &dst);
    }
}

Tex& SdlRenderer::sprite_slot(const Sprite& s, int frame) {
    size_t f = static_cast<size_t>(std::max(frame, 0));
    auto it = sprites_.find(s.name);
    // Every frame's place at once: a frame made later does not move the others.
    if (it == sprites_.end())
        it = sprites_
                 .emplace(std::string(s.name),
                          std::vector<Tex>(std::max<size_t>(f + 1, static_cast<size_t>(std::max(s.frames, 1)))))
                 .first;
    auto& v = it->second;
    if (v.size() <= f) v.resize(f + 1);
    return v[f];
}

// On any thread: the look's fonts are shared under their lock.
Inspected SdlRenderer::paint_frame(const Sprite& s, int frame) const {
    // Band by band: a large sprite at 3x does not hold its 16-bit pixels whole.
    return inspect(SdlCanvas::painted(std::max(1, s.width), std::max(1, s.height), scale_, &fonts_,
                                      [&](SdlCanvas& c) { look_.paint_sprite(c, s, frame); }),
                   software_);
}

Tex& SdlRenderer::sprite_tex(const Sprite& s, int frame) {
    Tex& t = sprite_slot(s, frame);
    if (!t.tex && !t.flat && pieces_ && still_ahead(s.name, frame))
        left_out_ = true;
    else if (!t.tex && !t.flat && !finish_ahead({}, s.name, frame))
        t = upload(paint_frame(s, frame), scale_);
    t.used = draws_;
    return t;
}

// The sprite frames a paint will make, painted side by side: a new screen
// (the first above all) brings several at once.
void SdlRenderer::paint_ahead(const std::vector<Shown>& items, float bottom) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    std::vector<std::pair<Sprite, int>> missing;
    for (const Shown& s : items) {
        const Drawable& d = s.d;
        if (d.kind != Drawable::Kind::Sprite) continue;
        PlacedSprite at = place_sprite(d.sprite, d.x, d.y, d.xscale, d.yscale);
        double l = at.area.left, t = at.area.top, w = at.width, h = at.height;
        if (l > kDisplayWidth || t > bottom || l + w < 0 || t + h < 0 || w == 0 || h == 0) continue;
        if (look_.glyph_frame(d.sprite.name, d.frame).shown()) continue;
        int f = shown_frame(d.sprite, d.frame);
        const Tex& slot = sprite_slot(d.sprite, f);
        bool listed = std::any_of(missing.begin(), missing.end(),
                                  [&](const auto& m) { return m.first.name == d.sprite.name && m.second == f; });
        // Art that comes in pieces is asked after the cheaper tests: it walks the list ahead.
        if (!slot.tex && !slot.flat && !listed && !(pieces_ && still_ahead(d.sprite.name, f)))
            missing.emplace_back(d.sprite, f);
    }
    if (missing.size() < 2) return;
    std::vector<std::future<Inspected>> others;
    for (std::size_t i = 1; i < missing.size(); ++i)
        others.push_back(
            std::async(std::launch::async, [this, m = missing[i]] { return paint_frame(m.first, m.second); }));
    Inspected here = paint_frame(missing[0].first, missing[0].second);
    sprite_slot(missing[0].first, missing[0].second) = upload(std::move(here), scale_);
    for (std::size_t i = 1; i < missing.size(); ++i)
        sprite_slot(missing[i].first, missing[i].second) = upload(others[i - 1].get(), scale_);
#else
    (void)items, (void)bottom;
#endif
}

Tex& SdlRenderer::text_tex(std::string_view line, TTF_Font* font, int px, std::uint32_t colour, bool bold) {
    auto it = texts_.find(KeyView{line, px, colour, bold});
    if (it == texts_.end()) {
        std::string text(line);
        sdl::SurfacePtr s(text.empty() || !font ? nullptr
                                                : TTF_RenderUTF8_Blended(font, text.c_str(), colour_of(colour)));
        it = texts_.emplace(Key{std::move(text), px, colour, bold}, make(std::move(s), scale_)).first;
    }
    it->second.used = draws_;
    return it->second;
}

Tex& SdlRenderer::backdrop(std::string_view screen) {
    auto it = backdrops_.find(screen);
    if (it == backdrops_.end()) {
        // A whole window of pixels each (the map's, several): only the
        // screen's own is kept, and the one painted ahead for the next.
        backdrops_.clear();
        finish_ahead(screen, {}, 0);
        if (auto a = ahead_backdrops_.find(screen); a != ahead_backdrops_.end()) {
            it = backdrops_.emplace(std::string(screen), std::move(a->second)).first;
            ahead_backdrops_.erase(a);
            it->second.used = draws_;
            return it->second;
        }
        int height = look_.backdrop_height(screen);
        auto paint = [&](SdlCanvas& c) { look_.paint_backdrop(c, screen); };
        Tex t = software_ ? make(SdlCanvas::painted(kDisplayWidth, height, scale_, &fonts_, paint), scale_, true)
                          : upload_in_bands(kDisplayWidth, height, paint);
        it = backdrops_.emplace(std::string(screen), std::move(t)).first;
    }
    it->second.used = draws_;
    return it->second;
}

void scan_band(SDL_Surface* band, BandScan& scan) {
    SDL_LockSurface(band);
    if (!scan.seen) scan.first = *static_cast<const std::uint32_t*>(band->pixels), scan.seen = true;
    for (int y = 0; y < band->h && (scan.opaque || scan.flat); ++y) {
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(band->pixels) + y * band->pitch);
        for (int x = 0; x < band->w; ++x) {
            scan.opaque = scan.opaque && (row[x] >> 24) == 0xFF;
            scan.flat = scan.flat && row[x] == scan.first;
        }
    }
    SDL_UnlockSurface(band);
}

// On a GPU, a backdrop goes to its texture band by band as it is painted: no
// surface of it whole is held beside the texture. Opaque and of one colour
// as the whole picture is. The last screen's texture is painted over when
// this one fits in it: a GL driver frees a texture only after the next frame,
// so a new one would hold two backdrops at once.
template <class Paint>
Tex SdlRenderer::upload_in_bands(int width, int height, const Paint& paint) {
    Tex t = band_texture(std::max(1, static_cast<int>(std::lround(width * scale_))),
                         std::max(1, static_cast<int>(std::lround(height * scale_))));
    if (!t.tex) return make(SdlCanvas::painted(width, height, scale_, &fonts_, paint), scale_, true);
    BandScan scan;
    SdlCanvas::in_bands(width, height, scale_, &fonts_, paint, [&](sdl::SurfacePtr band, int top) {
        if (!band) return;
        scan_band(band.get(), scan);
        SDL_Rect rows{0, top, band->w, band->h};
        SDL_UpdateTexture(t.tex.get(), &rows, band->pixels, band->pitch);
    });
    end_bands(t, scan);
    return t;
}

// A texture of pw x ph pixels to paint band by band: the spare when it fits.
Tex SdlRenderer::band_texture(int pw, int ph) {
    Tex t;
    int sw = 0;
    if (spare_backdrop_) SDL_QueryTexture(spare_backdrop_.get(), nullptr, nullptr, &sw, nullptr);
    if (spare_backdrop_ && sw == pw && spare_h_ >= ph) {
        t.tex = std::move(spare_backdrop_);
        t.tex_h = spare_h_;
    } else {
        spare_backdrop_.reset();
        t.tex.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph));
        t.tex_h = ph;
    }
    t.w = static_cast<float>(pw) / scale_, t.h = static_cast<float>(ph) / scale_;
    t.pw = pw, t.ph = ph;
    t.bytes = static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4;
    return t;
}

// Its bands all painted: opaque and of one colour as they were; one colour
// is a fill, its texture kept aside for the next backdrop.
void SdlRenderer::end_bands(Tex& t, const BandScan& scan) {
    t.opaque = scan.opaque;
    if (scan.flat) {
        spare_backdrop_ = std::move(t.tex), spare_h_ = t.tex_h;
        t.flat = true;
        std::uint32_t c = scan.first;
        t.colour = SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                             static_cast<Uint8>(c >> 24)};
        return;
    }
    SDL_SetTextureBlendMode(t.tex.get(), t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A new screen lets go of the large sprites the last one drew and this one
// does not (a title's ground, the hint board) before any of its own are
// made. Its backdrop's texture is kept aside for the next one to paint into.
void SdlRenderer::let_go_of_last_screen(const std::vector<Shown>& items) {
    for (const Shown& s : items) {
        if (s.d.kind != Drawable::Kind::Sprite) continue;
        auto it = sprites_.find(s.d.sprite.name);
        auto f = static_cast<std::size_t>(shown_frame(s.d.sprite, s.d.frame));
        if (it != sprites_.end() && f < it->second.size()) it->second[f].used = draws_;
    }
    for (auto& [name, frames] : sprites_)
        for (Tex& t : frames)
            if (t.bytes >= 256 * 1024 && t.used != draws_) t = Tex{};
    // (In software a texture is freed at once: nothing is kept.)
    for (auto& [name, t] : backdrops_)
        if (!software_ && t.tex && (!spare_backdrop_ || t.tex_h >= spare_h_))
            spare_backdrop_ = std::move(t.tex), spare_h_ = t.tex_h;
    backdrops_.clear();
}

void SdlRenderer::evict() {
    // Lines are held up to a budget, the least lately drawn let go first:
    // typing an answer makes a line for every letter, each soon a third of
    // a megabyte at 3x, while a hint board shut and opened again keeps its own.
    std::size_t text_bytes = 0;
    for (const auto& [key, t] : texts_) text_bytes += t.bytes;
    if (text_bytes > kTextBudget) {
        std::vector<std::pair<long long, const Key*>> idle;
        for (const auto& [key, t] : texts_)
            if (t.used != draws_) idle.emplace_back(t.used, &key);
        std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, key] : idle) {
            if (text_bytes <= kTextBudget) break;
            auto it = texts_.find(*key);
            text_bytes -= it->second.bytes;
            texts_.erase(it);
        }
    }
    // Looked over twice a second: what was not drawn lately goes, and is
    // made again if it comes back.
    if (draws_ % 15 != 0) return;
    // Pictures left behind (a picture stays while it is on the screen).
    std::erase_if(pictures_, [this](const auto& p) { return draws_ - p.second.used > 30; });
    // Large sprites of screens left behind (a title's backdrop, the hint board).
    for (auto& [name, frames] : sprites_)
        for (Tex& t : frames)
            if (t.bytes >= 256 * 1024 && draws_ - t.used > 60) t = Tex{};
    // Texts of screens left behind: hints and answers are many and wide.
    if (texts_.size() < 64) return;
    std::erase_if(texts_, [this](const auto& t) { return draws_ - t.second.used > 60; });
}
