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

// `edge` units more on each side, whole units, from the display's top left
// to its width and `bottom`: what a copy at a fraction of a unit may touch,
// filtered or rounded, and what a clip cut to whole pixels still holds of
// it. The far sides keep their edge past the display: a clip cut down there
// would miss its last pixels.
SDL_Rect around(const SDL_FRect& r, int bottom, int edge) {
    int l = std::max(0, static_cast<int>(std::floor(r.x)) - edge),
        t = std::max(0, static_cast<int>(std::floor(r.y)) - edge);
    int rt = std::min(kDisplayWidth + edge - 1, static_cast<int>(std::ceil(r.x + r.w)) + edge);
    int b = std::min(bottom + edge - 1, static_cast<int>(std::ceil(r.y + r.h)) + edge);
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
void add_damage(std::vector<SDL_Rect>& damage, const SDL_FRect& r, int bottom, int edge) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect d = around(r, bottom, edge);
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

// What of `r` lies outside `hole`, as up to four rectangles.
void cut_out(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    if (!meets(r, hole)) {
        out.push_back(r);
        return;
    }
    int top = std::max(r.y, hole.y), bottom = std::min(r.y + r.h, hole.y + hole.h);
    if (r.y < hole.y) out.push_back({r.x, r.y, r.w, hole.y - r.y});
    if (r.y + r.h > bottom) out.push_back({r.x, bottom, r.w, r.y + r.h - bottom});
    if (r.x < hole.x) out.push_back({r.x, top, hole.x - r.x, bottom - top});
    if (r.x + r.w > hole.x + hole.w) out.push_back({hole.x + hole.w, top, r.x + r.w - hole.x - hole.w, bottom - top});
}

// Something to paint: a rectangle of some size.
bool shows(const SDL_FRect& r) { return r.w > 0 && r.h > 0; }

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
        inner.y + inner.h <= outer.y + outer.h;
}

bool same_rect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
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

// What a paint must do: decided first, from the frame and the toast against
// what is shown, so that an unchanged frame costs only the comparison; then
// what it paints with.
struct SdlRenderer::PaintPlan {
    bool fresh = false;  // the target holds nothing of ours
    int ground = 0;  // the backdrop's height
    bool scrolls = false;
    bool world = false;  // painted whole once into world_ and shown through the view
    bool whole = false;
    const Toast* toast = nullptr;
    bool boxing = false, toasting = false;
    std::string_view toast_text;
    int alpha = 0;  // the toast's; -1 for a blocking box
    bool toast_changed = false;
    int bottom = 0;
    SDL_FRect toast_at{};
    std::size_t first = 0;  // the first item not hidden
    const Tex* ground_tex = nullptr;  // the backdrop; none when it is hidden
    bool bare = false;  // something may show through the backdrop
    float ground_top = 0;
};

bool SdlRenderer::plan_paint(const FrameView& frame, const Toast* toast, PaintPlan& p) {
    p.fresh = update_scale() || stale_;
    // A screen whose ground scrolls is, in software, painted whole once and
    // shown through the view: scrolling it is one copy. Elsewhere its items
    // and ground are drawn where the view puts them.
    p.ground = look_.backdrop_height(frame.screen);
    p.scrolls = p.ground > kDisplayHeight;
    p.world = p.scrolls && software_;
    bool moved = p.scrolls && frame.view_top != shown_view_top_;
    p.whole = p.fresh || frame.screen != shown_screen_ || (moved && !p.world) || (p.world && !world_);
    // Art left out of the last frame, made since, comes in now.
    bool changed = take_items(frame, p.world ? 0 : frame.view_top) || moved || (left_out_ && made_ahead_);
    plan_toast(toast, p);
    if (!p.whole && !changed && !p.toast_changed) return false;
    if (p.boxing || shown_toast_alpha_ < 0) p.whole = true;
    p.bottom = p.world ? p.ground : kDisplayHeight;
    return true;
}

// The frame's items into next_, `top` taken off; true when any differs
// from what is shown.
bool SdlRenderer::take_items(const FrameView& frame, double top) {
    next_.resize(frame.items.size());
    bool changed = next_.size() != shown_.size();
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        Drawable& d = next_[i].d;
        d = frame.items[i];
        d.y -= top;
        changed = changed || i >= shown_.size() || !same(d, shown_[i].d);
    }
    return changed;
}

// A blocking box dims the whole game, so a frame that shows it or stops
// showing it is painted whole.
void SdlRenderer::plan_toast(const Toast* toast, PaintPlan& p) {
    p.toast = toast;
    p.boxing = toast && toast->holds && !toast->text.empty();
    p.toasting = !p.boxing && toast && toast->frames_left > 0 && !toast->text.empty();
    p.toast_text = p.toasting || p.boxing ? std::string_view(toast->text) : std::string_view();
    p.alpha = p.boxing ? -1 : p.toasting ? toast_alpha(*toast) : 0;
    p.toast_changed = p.toast_text != shown_toast_ || p.alpha != shown_toast_alpha_;
}

// Where a renderer's target does not keep its pixels (a GPU's after a
// present), a frame that changed is painted whole; in software only the
// places that changed are, unless they are most of it. A clip changes how a
// scaled copy is sampled, so places are cut only where every picture is
// copied at its own pixels, and a place that meets a scaled one takes it whole.
//
// What only came into view (a board moved in from its parking place, a
// line added) is drawn over the pixels the target holds, where nothing
// drawn above it was shown: a curtain over the screen does not repaint the
// screen under it. Elsewhere a place is painted again from the backdrop up.
void SdlRenderer::collect_damage(PaintPlan& p) {
    damage_.clear();
    on_top_.clear();
    float sx = 0, sy = 0;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (p.whole || !software_ || (!p.world && (sx != scale_ || sy != scale_))) {
        p.whole = true;
        return;
    }
    std::vector<SDL_FRect> came = compare_items(p);
    if (p.toast_changed && !p.world) {
        add_damage(damage_, p.toast_at, p.bottom, edge_);
        add_damage(damage_, shown_toast_rect_, p.bottom, edge_);
    }
    for (const SDL_FRect& r : came) add_damage(on_top_, r, p.bottom, edge_);
    repaint_what_was_above(p);
    bool settled = take_scaled_whole(p.bottom);
    for (const SDL_Rect& hole : damage_) {
        std::vector<SDL_Rect> left;
        for (const SDL_Rect& r : on_top_) cut_out(r, hole, left);
        on_top_ = std::move(left);
    }
    long long area = 0;
    for (const SDL_Rect& d : damage_) area += static_cast<long long>(d.w) * d.h;
    if (!settled || area * 10 > static_cast<long long>(kDisplayWidth) * p.bottom * 6)
        damage_.clear(), on_top_.clear(), p.whole = true;
}

// Item by item against what is shown: where one changed is damage, and
// what only came into view is returned.
std::vector<SDL_FRect> SdlRenderer::compare_items(const PaintPlan& p) {
    // Clips on whole units fall on whole pixels only at a whole scale.
    bool over = scale_ == std::floor(scale_);
    std::vector<SDL_FRect> came;
    std::size_t n = std::max(next_.size(), shown_.size());
    top_from_ = n;
    for (std::size_t i = 0; i < n; ++i) {
        bool in_new = i < next_.size(), in_old = i < shown_.size();
        if (in_new && in_old && same(next_[i].d, shown_[i].d) && same_rect(next_[i].rect, shown_[i].rect)) continue;
        bool was_shown = in_old && shows(shown_[i].rect);
        // Another item in this place of the list (the list grew before it)
        // comes as much as one that was not shown.
        bool other = was_shown && in_new &&
            (shown_[i].d.kind != next_[i].d.kind || shown_[i].d.sprite.name != next_[i].d.sprite.name);
        if (in_new && shows(next_[i].rect) && (!was_shown || other) && over && !next_[i].scaled) {
            came.push_back(next_[i].rect);
            top_from_ = std::min(top_from_, i);
        } else if (in_new) {
            add_damage(damage_, next_[i].rect, p.bottom, edge_);
        }
        if (in_old) add_damage(damage_, shown_[i].rect, p.bottom, edge_);
    }
    return came;
}

// What was shown above what came is in the target's pixels: where it meets
// what came, that place is painted again.
void SdlRenderer::repaint_what_was_above(const PaintPlan& p) {
    auto meets_came = [&](const SDL_Rect& r) {
        return std::any_of(on_top_.begin(), on_top_.end(), [&](const SDL_Rect& c) { return meets(r, c); });
    };
    for (std::size_t i = top_from_; i < shown_.size(); ++i)
        if (shows(shown_[i].rect) && meets_came(around(shown_[i].rect, p.bottom, edge_)))
            add_damage(damage_, shown_[i].rect, p.bottom, edge_);
    if (!p.world && !shown_toast_.empty() && meets_came(around(shown_toast_rect_, p.bottom, edge_)))
        add_damage(damage_, shown_toast_rect_, p.bottom, edge_);
}

// A place that meets a scaled copy takes it whole; false when, places
// joining, that does not settle.
bool SdlRenderer::take_scaled_whole(int bottom) {
    for (int round = 0; round < 8; ++round) {
        bool settled = true;
        for (const Shown& s : next_) {
            if (!s.scaled || !shows(s.rect)) continue;
            SDL_Rect a = around(s.rect, bottom, edge_);
            auto cuts = [&](const SDL_Rect& d) { return meets(a, d) && !holds(d, a); };
            if (std::any_of(damage_.begin(), damage_.end(), cuts))
                add_damage(damage_, s.rect, bottom, edge_), settled = false;
        }
        if (settled) return true;
    }
    return false;
}

// A scrolling screen in software: its whole ground is the target, made anew
// (and painted whole) when its size changed.
void SdlRenderer::target_world(PaintPlan& p) {
    if (!p.world) {
        world_.reset();
        return;
    }
    int pw = static_cast<int>(std::lround(kDisplayWidth * scale_)),
        ph = static_cast<int>(std::lround(p.ground * scale_));
    int tw = 0, th = 0;
    if (world_) SDL_QueryTexture(world_.get(), nullptr, nullptr, &tw, &th);
    if (!world_ || tw != pw || th != ph) {
        world_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph));
        if (world_) SDL_SetTextureBlendMode(world_.get(), SDL_BLENDMODE_NONE);
        p.whole = true;
    }
    SDL_SetRenderTarget(r_, world_.get());
    SDL_RenderSetScale(r_, scale_, scale_);
}

// The part of the world the view shows, onto the window, and the toast over it.
void SdlRenderer::show_world(const PaintPlan& p, const FrameView& frame) {
    SDL_SetRenderTarget(r_, nullptr);
    if (p.fresh) {
        use_bar_colour(r_);
        SDL_RenderClear(r_);
    }
    int ph = static_cast<int>(std::lround(p.ground * scale_)),
        vh = static_cast<int>(std::lround(kDisplayHeight * scale_));
    int y = std::clamp(static_cast<int>(std::lround(frame.view_top * scale_)), 0, std::max(0, ph - vh));
    SDL_Rect src{0, y, static_cast<int>(std::lround(kDisplayWidth * scale_)), std::min(vh, ph)};
    SDL_FRect dst{0, 0, kDisplayWidth, static_cast<float>(src.h) / scale_};
    SDL_RenderCopyF(r_, world_.get(), &src, &dst);
    if (p.toasting) draw_toast(*p.toast);
    if (p.boxing) draw_box(p.toast->text);
}

// The frame's items measured and their art made, and what the paint starts
// from: a backdrop covered by opaque items is not even painted.
void SdlRenderer::prepare_items(const FrameView& frame, PaintPlan& p) {
    if (frame.screen != shown_screen_) let_go_of_last_screen(next_);
    if (frame.screen != ahead_for_) plan_ahead(frame.screen);
    paint_ahead(next_, static_cast<float>(p.bottom));
    for (Shown& s : next_) measure(s, static_cast<float>(p.bottom));
    p.toast_at = p.toasting ? toast_rect(*p.toast) : SDL_FRect{};
    std::ptrdiff_t covered_from = p.scrolls ? -1 : hidden_below(next_);
    p.first = covered_from >= 0 ? static_cast<std::size_t>(covered_from) : 0;
    p.ground_tex = covered_from >= 0 ? nullptr : &backdrop(frame.screen);
    p.bare = p.ground_tex && !p.ground_tex->opaque;
    p.ground_top = p.world || !p.scrolls ? 0.f : static_cast<float>(-frame.view_top);
}

// One pass over the frame within `clip` (everything without one): the
// backdrop, the items that may touch it and the toast; `on_top`, only the
// items that came, over what the target holds.
void SdlRenderer::pass(const PaintPlan& p, const SDL_Rect* clip, bool on_top) {
    SDL_RenderSetClipRect(r_, clip);
    if (p.ground_tex && !on_top) {
        if (clip && p.bare) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            use_bar_colour(r_);
            SDL_RenderFillRect(r_, clip);
        }
        copy(*p.ground_tex, SDL_FRect{0, p.ground_top, kDisplayWidth, p.ground_tex->h});
    }
    for (std::size_t i = on_top ? std::max(p.first, top_from_) : p.first; i < next_.size(); ++i) {
        const Shown& s = next_[i];
        if (s.rect.w <= 0 || (clip && !meets(around(s.rect, p.bottom, edge_), *clip))) continue;
        draw(s);
    }
    if (p.toasting && !p.world && (!clip || meets(around(p.toast_at, p.bottom, edge_), *clip))) draw_toast(*p.toast);
    if (p.boxing && !p.world) draw_box(p.toast->text);
}

void SdlRenderer::paint_passes(const PaintPlan& p) {
    if (p.whole) {
        // The bars beside the display, and whatever the backdrop leaves,
        // start from one colour; in software only when something may show it.
        if (!software_ || p.fresh || p.bare || p.world) {
            SDL_RenderSetClipRect(r_, nullptr);
            use_bar_colour(r_);
            SDL_RenderClear(r_);
        }
        pass(p, nullptr, false);
    } else {
        for (const SDL_Rect& d : damage_) pass(p, &d, false);
        for (const SDL_Rect& d : on_top_) pass(p, &d, true);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

// What was painted becomes what is shown.
void SdlRenderer::keep_shown(const FrameView& frame, const PaintPlan& p) {
    std::swap(shown_, next_);
    shown_screen_ = frame.screen;
    shown_view_top_ = frame.view_top;
    shown_toast_ = p.toast_text;
    shown_toast_alpha_ = p.alpha;
    shown_toast_rect_ = p.toast_at;
}

bool SdlRenderer::paint(const FrameView& frame, const Toast* toast) {
    PaintPlan p;
    if (!plan_paint(frame, toast, p)) return false;
    ++draws_;
    stale_ = false;
    left_out_ = made_ahead_ = false;
    prepare_items(frame, p);
    collect_damage(p);
    target_world(p);
    paint_passes(p);
    if (p.world) show_world(p, frame);
    keep_shown(frame, p);
    evict();
    return true;
}
