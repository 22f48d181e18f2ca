// What changed between two frames, and the paint that repaints only that
// (or everything, when it must).
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timing.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_internal.h"

using sdl::toast_alpha;

namespace {
// The bars beside the display, and what shows where nothing is painted.
void use_bar_colour(SDL_Renderer* r) { SDL_SetRenderDrawColor(r, 0x1B, 0x24, 0x33, 255); }

bool same(const Drawable& a, const Drawable& b) {
    return a.kind == b.kind && a.frame == b.frame && a.x == b.x && a.y == b.y && a.xscale == b.xscale &&
           a.yscale == b.yscale && a.size == b.size && a.colour == b.colour && a.state.colour == b.state.colour &&
           a.state.font == b.state.font && a.state.align == b.state.align && a.sprite.name == b.sprite.name &&
           a.sprite.width == b.sprite.width && a.sprite.height == b.sprite.height &&
           a.sprite.origin_x == b.sprite.origin_x && a.sprite.origin_y == b.sprite.origin_y &&
           a.sprite.frames == b.sprite.frames && a.text == b.text;
}

// A unit more on each side, whole units, within the display's width and
// `bottom`: what a copy at a fraction of a unit may touch, filtered or rounded.
SDL_Rect around(const SDL_FRect& r, int bottom) {
    int l = std::max(0, static_cast<int>(std::floor(r.x)) - 1), t = std::max(0, static_cast<int>(std::floor(r.y)) - 1);
    int rt = std::min(kDisplayWidth, static_cast<int>(std::ceil(r.x + r.w)) + 1);
    int b = std::min(bottom, static_cast<int>(std::ceil(r.y + r.h)) + 1);
    return {l, t, std::max(0, rt - l), std::max(0, b - t)};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - t};
}

// The places that changed, as a few rectangles: one that meets another
// joins it, and past a handful they become one.
void add_damage(std::vector<SDL_Rect>& damage, const SDL_FRect& r, int bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect d = around(r, bottom);
    if (d.w <= 0 || d.h <= 0) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = damage.begin(); it != damage.end(); ++it)
            if (meets(*it, d)) {
                d = united(*it, d);
                damage.erase(it);
                joined = true;
                break;
            }
    }
    damage.push_back(d);
    if (damage.size() > 6) {
        SDL_Rect all = damage.front();
        for (const SDL_Rect& x : damage) all = united(all, x);
        damage.assign(1, all);
    }
}
}  // namespace

// The first item that shows: everything drawn before a set of opaque
// sprites that together cover the display is hidden, the backdrop too.
// Nothing is (-1) when they do not.
std::ptrdiff_t SdlRenderer::hidden_below(const std::vector<Shown>& items) const {
    float spans[8][2];
    int n = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        const Shown& s = items[i];
        if (!s.tex || !s.tex->opaque || s.rect.w <= 0 || s.rect.x > 0 || s.rect.x + s.rect.w < kDisplayWidth) continue;
        if (n == 8) break;
        spans[n][0] = s.rect.y, spans[n][1] = s.rect.y + s.rect.h;
        ++n;
        // Covered when the spans, joined, run from the top to the bottom.
        float reach = 0;
        for (bool grew = true; grew && reach < kDisplayHeight;) {
            grew = false;
            for (int k = 0; k < n; ++k)
                if (spans[k][0] <= reach && spans[k][1] > reach) reach = spans[k][1], grew = true;
        }
        if (reach >= kDisplayHeight) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool SdlRenderer::paint(const FrameView& frame, const Toast* toast) {
    bool fresh = update_scale() || stale_;  // the target holds nothing of ours
    // A screen whose ground scrolls is, in software, painted whole once and
    // shown through the view: scrolling it is one copy. Elsewhere its items
    // and ground are drawn where the view puts them.
    int ground = look_.backdrop_height(frame.screen);
    bool scrolls = ground > kDisplayHeight;
    bool world = scrolls && software_;
    double top = world ? 0 : frame.view_top;
    bool moved = scrolls && frame.view_top != shown_view_top_;
    bool whole = fresh || frame.screen != shown_screen_ || (moved && !world) || (world && !world_);
    next_.resize(frame.items.size());
    bool changed = next_.size() != shown_.size() || moved;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        Drawable& d = next_[i].d;
        d = frame.items[i];
        d.y -= top;
        changed = changed || i >= shown_.size() || !same(d, shown_[i].d);
    }
    // A blocking box dims the whole game, so a frame that shows it or stops
    // showing it is painted whole.
    bool boxing = toast && toast->holds && !toast->text.empty();
    bool toasting = !boxing && toast && toast->frames_left > 0 && !toast->text.empty();
    std::string_view toast_text = toasting || boxing ? std::string_view(toast->text) : std::string_view();
    int alpha = boxing ? -1 : toasting ? toast_alpha(*toast) : 0;
    bool toast_changed = toast_text != shown_toast_ || alpha != shown_toast_alpha_;
    if (!whole && !changed && !toast_changed) return false;
    if (boxing || shown_toast_alpha_ < 0) whole = true;

    ++draws_;
    stale_ = false;
    int bottom = world ? ground : kDisplayHeight;
    paint_ahead(next_, static_cast<float>(bottom));
    for (Shown& s : next_) measure(s, static_cast<float>(bottom));
    SDL_FRect toast_at = toasting ? toast_rect(*toast) : SDL_FRect{};
    std::ptrdiff_t covered_from = scrolls ? -1 : hidden_below(next_);
    bool covered = covered_from >= 0;
    std::size_t first = covered ? static_cast<std::size_t>(covered_from) : 0;
    // A covered backdrop is not even painted.
    const Tex* bd = covered ? nullptr : &backdrop(frame.screen);
    bool bare = bd && !bd->opaque;  // something may show through the backdrop
    float ground_top = world || !scrolls ? 0.f : static_cast<float>(-frame.view_top);

    // Where a renderer's target does not keep its pixels (a GPU's after a
    // present), a frame that changed is painted whole.
    damage_.clear();
    if (!whole && software_) {
        std::size_t n = std::max(next_.size(), shown_.size());
        for (std::size_t i = 0; i < n; ++i) {
            bool in_new = i < next_.size(), in_old = i < shown_.size();
            if (in_new && in_old && same(next_[i].d, shown_[i].d) && next_[i].rect.x == shown_[i].rect.x &&
                next_[i].rect.y == shown_[i].rect.y && next_[i].rect.w == shown_[i].rect.w &&
                next_[i].rect.h == shown_[i].rect.h)
                continue;
            if (in_new) add_damage(damage_, next_[i].rect, bottom);
            if (in_old) add_damage(damage_, shown_[i].rect, bottom);
        }
        if (toast_changed && !world) {
            add_damage(damage_, toast_at, bottom);
            add_damage(damage_, shown_toast_rect_, bottom);
        }
        long long area = 0;
        for (const SDL_Rect& d : damage_) area += static_cast<long long>(d.w) * d.h;
        if (area * 10 > static_cast<long long>(kDisplayWidth) * bottom * 6) damage_.clear(), whole = true;
    } else {
        whole = true;
    }

    if (world) {
        int pw = static_cast<int>(std::lround(kDisplayWidth * scale_)), ph = static_cast<int>(std::lround(ground * scale_));
        int tw = 0, th = 0;
        if (world_) SDL_QueryTexture(world_.get(), nullptr, nullptr, &tw, &th);
        if (!world_ || tw != pw || th != ph) {
            world_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph));
            if (world_) SDL_SetTextureBlendMode(world_.get(), SDL_BLENDMODE_NONE);
            whole = true;
        }
        SDL_SetRenderTarget(r_, world_.get());
        SDL_RenderSetScale(r_, scale_, scale_);
    } else {
        world_.reset();
    }
    auto pass = [&](const SDL_Rect* clip) {
        SDL_RenderSetClipRect(r_, clip);
        if (bd) {
            if (clip && bare) {
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                use_bar_colour(r_);
                SDL_RenderFillRect(r_, clip);
            }
            copy(*bd, SDL_FRect{0, ground_top, kDisplayWidth, bd->h});
        }
        for (std::size_t i = first; i < next_.size(); ++i) {
            const Shown& s = next_[i];
            if (s.rect.w <= 0 || (clip && !meets(around(s.rect, bottom), *clip))) continue;
            draw(s);
        }
        if (toasting && !world && (!clip || meets(around(toast_at, bottom), *clip))) draw_toast(*toast);
        if (boxing && !world) draw_box(toast->text);
    };
    if (whole) {
        // The bars beside the display, and whatever the backdrop leaves,
        // start from one colour; in software only when something may show it.
        if (!software_ || fresh || bare || world) {
            SDL_RenderSetClipRect(r_, nullptr);
            use_bar_colour(r_);
            SDL_RenderClear(r_);
        }
        pass(nullptr);
    } else {
        for (const SDL_Rect& d : damage_) pass(&d);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    if (world) {
        SDL_SetRenderTarget(r_, nullptr);
        if (fresh) {
            use_bar_colour(r_);
            SDL_RenderClear(r_);
        }
        int ph = static_cast<int>(std::lround(ground * scale_)), vh = static_cast<int>(std::lround(kDisplayHeight * scale_));
        int y = std::clamp(static_cast<int>(std::lround(frame.view_top * scale_)), 0, std::max(0, ph - vh));
        SDL_Rect src{0, y, static_cast<int>(std::lround(kDisplayWidth * scale_)), std::min(vh, ph)};
        SDL_FRect dst{0, 0, kDisplayWidth, static_cast<float>(src.h) / scale_};
        SDL_RenderCopyF(r_, world_.get(), &src, &dst);
        if (toasting) draw_toast(*toast);
        if (boxing) draw_box(toast->text);
    }
    std::swap(shown_, next_);
    shown_screen_ = frame.screen;
    shown_view_top_ = frame.view_top;
    shown_toast_ = toast_text;
    shown_toast_alpha_ = alpha;
    shown_toast_rect_ = toast_at;
    evict();
    return true;
}
