// Art painted ahead: what the look says the screens after this one want,
// painted a band of rows at a time while this one stands, so that the tap
// that opens one finds its art made and no display frame waits long for it.
#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_renderer.h"

namespace {
constexpr int kAheadPixels = 32 * 1024;  // about this many pixels painted at a time
}

void SdlRenderer::plan_ahead(std::string_view screen) {
    AheadArt art = look_.ahead(screen);
    ahead_.clear();
    ahead_for_ = std::string(screen);
    // This screen's own, painted ahead on the last one, stays for it to take.
    std::erase_if(ahead_backdrops_, [&](const auto& kept) {
        return kept.first != screen &&
            std::find(art.backdrops.begin(), art.backdrops.end(), kept.first) == art.backdrops.end();
    });
    // Sprite frames first: the screen's own frames to come are among them.
    for (const auto& [s, f] : art.sprites) {
        Ahead a;
        a.sprite = s, a.frame = shown_frame(s, f), a.width = std::max(1, s.width), a.height = std::max(1, s.height);
        ahead_.push_back(std::move(a));
    }
    for (int picture : art.pictures) {
        Ahead a;
        a.picture = picture;
        ahead_.push_back(std::move(a));
    }
    for (std::string_view b : art.backdrops) {
        Ahead a;
        a.backdrop = std::string(b), a.width = kDisplayWidth, a.height = look_.backdrop_height(b);
        ahead_.push_back(std::move(a));
    }
}

bool SdlRenderer::made(const Ahead& a) const {
    if (a.picture >= 0) return pictures_.contains(a.picture);
    if (!a.backdrop.empty()) return backdrops_.contains(a.backdrop) || ahead_backdrops_.contains(a.backdrop);
    auto it = sprites_.find(a.sprite.name);
    if (it == sprites_.end() || static_cast<std::size_t>(a.frame) >= it->second.size()) return false;
    const Tex& t = it->second[static_cast<std::size_t>(a.frame)];
    return t.tex || t.flat;
}

void SdlRenderer::work_ahead(double budget_ms) {
    Uint64 start = SDL_GetPerformanceCounter();
    double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / per_ms; };
    for (Ahead& a : ahead_) {
        if (made(a)) {
            // Kept while this screen stands, drawn or not.
            if (a.picture >= 0)
                pictures_[a.picture].used = draws_;
            else if (a.backdrop.empty())
                sprite_slot(a.sprite, a.frame).used = draws_;
            continue;
        }
        if (a.picture >= 0) {  // a few glyphs: made at once
            if (spent() >= budget_ms) return;
            prepare_picture(a.picture, scale_);
            continue;
        }
        while (a.done < a.rows || !a.started) {
            if (spent() >= budget_ms) return;
            paint_band(a);
        }
        finish(a);
    }
}

void SdlRenderer::paint_band(Ahead& a) {
    if (!a.started) {
        a.started = true;
        a.rows = std::max(1, static_cast<int>(std::lround(a.height * scale_)));
        int pw = std::max(1, static_cast<int>(std::lround(a.width * scale_)));
        // On a GPU a backdrop goes to its texture band by band, never held whole.
        if (!a.backdrop.empty() && !software_) a.tex = band_texture(pw, a.rows);
        if (!a.tex.tex) a.whole.reset(SDL_CreateRGBSurfaceWithFormat(0, pw, a.rows, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!a.tex.tex && !a.whole) a.done = a.rows;  // no room: made when it is drawn
        return;
    }
    int rows = std::clamp(kAheadPixels / std::max(1, static_cast<int>(std::lround(a.width * scale_))), 8, 256);
    SdlCanvas c(a.width, a.height, scale_, &fonts_, a.done, rows);
    if (a.backdrop.empty())
        look_.paint_sprite(c, a.sprite, a.frame);
    else
        look_.paint_backdrop(c, a.backdrop);
    if (a.whole) {
        c.to_rows(a.whole.get());
    } else if (sdl::SurfacePtr band = c.to_surface()) {
        scan_band(band.get(), a.scan);
        SDL_Rect rows{0, a.done, band->w, band->h};
        SDL_UpdateTexture(a.tex.tex.get(), &rows, band->pixels, band->pitch);
    }
    a.done = std::min(a.rows, a.done + rows);
}

void SdlRenderer::finish(Ahead& a) {
    Tex t;
    if (a.whole) {
        t = make(std::move(a.whole), scale_, true);
    } else if (a.tex.tex) {
        t = std::move(a.tex);
        end_bands(t, a.scan);
    } else {
        return;
    }
    t.used = draws_;
    made_ahead_ = true;
    if (a.backdrop.empty())
        sprite_slot(a.sprite, a.frame) = std::move(t);
    else
        ahead_backdrops_[a.backdrop] = std::move(t);
}

// A picture wanted while it is being painted ahead: the rest of it now.
bool SdlRenderer::finish_ahead(std::string_view backdrop, std::string_view sprite, int frame) {
    for (Ahead& a : ahead_) {
        bool it = backdrop.empty() ? a.backdrop.empty() && a.sprite.name == sprite && a.frame == frame
                                   : a.backdrop == backdrop;
        if (!it || !a.started || made(a)) continue;
        while (a.done < a.rows) paint_band(a);
        finish(a);
        return made(a);
    }
    return false;
}

// A sprite frame listed to paint ahead and not made yet, nor given up for
// want of room (then it is made when it is drawn).
bool SdlRenderer::still_ahead(std::string_view sprite, int frame) const {
    return std::any_of(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
        return a.picture < 0 && a.backdrop.empty() && a.sprite.name == sprite && a.frame == frame && !made(a) &&
            !(a.started && a.done >= a.rows);
    });
}
