#include "levelmap/pages.h"

#include <cmath>

const Sprite spr_page_arrow_up{"spr_page_arrow_up", 56, 56, 28, 28, 2};  // 0 idle, 1 pressed
const Sprite spr_page_arrow_down{"spr_page_arrow_down", 56, 56, 28, 28, 2};  // 0 idle, 1 pressed
const Sprite spr_all_level{"spr_all_level", 128, 72, 64, 36, 4};  // pages 1 to 4
const Sprite spr_level_badge{"spr_level_badge", 56, 56, 28, 28, 3};  // 0 open, 1 pressed, 2 locked

PageArrow::PageArrow(Game& game, int step)
    : GameEntity(game, step > 0 ? type::kSetUp : type::kSetDown, step > 0 ? &spr_page_arrow_up : &spr_page_arrow_down),
      step_(step) {}

void PageArrow::on_create() { speed = 0; }

// Cuts off the sound of an earlier release, so that the coming release starts it afresh.
void PageArrow::on_press() {
    set_frame(1);
    sound().stop(kPageSound);
}

void PageArrow::on_release() {
    speed = 0;
    set_frame(0);
    sound().play(kPageSound, false, 1);
    // Each arrow clamps at its own end only; from 0 (never used) both give 1.
    g.level += step_;
    if (step_ > 0 && g.level > 4) g.level = 4;
    if (step_ < 0 && g.level < 1) g.level = 1;
    // Pages count from 1 and frames from 0: up from page 4 gives 5, clamped to 4, so frame 3.
    int page = static_cast<int>(g.level) - 1;
    world().each(type::kAllLevel, [page](Entity& e) {
        e.set_frame(page);
        e.speed = 0;
    });
}

PagePicture::PagePicture(Game& game) : GameEntity(game, type::kAllLevel, &spr_all_level) {}

void PagePicture::on_create() {
    set_frame(0);
    speed = 0;
}

namespace {
// Far below the step of 0.003 and far above rounding error.
constexpr double kTolerance = 1e-9;
}  // namespace

PulseBadge::PulseBadge(Game& game, std::string_view type) : GameEntity(game, type, &spr_level_badge) {}

void PulseBadge::on_create() {
    speed = 0;
    cb = 0;
    if (!calm()) set_timer(kPulse, 5);  // calm, the badge stands still
}

void PulseBadge::set_scale(int steps) {
    steps_ = steps;
    xscale = yscale = base_ + steps_ * kStep;
}

void PulseBadge::on_timer(int i) {
    if (i != kPulse) return;
    if (calm()) {  // asked for less motion meanwhile: still, at its own size
        base_ = 1;
        set_scale(0);
        return;
    }
    // A scale set from outside starts a new count from where it stands.
    if (std::abs(xscale - (base_ + steps_ * kStep)) > kTolerance) {
        base_ = xscale;
        steps_ = 0;
    }
    if (xscale >= 1 - kTolerance && cb == 0) set_scale(steps_ + 1);
    if (xscale >= kTop - kTolerance) cb = 1;
    if (cb == 1) {
        set_scale(steps_ - 1);
        if (xscale <= 1 + kTolerance) cb = 0;
    }
    set_timer(kPulse, 1);
}

FirstBadge::FirstBadge(Game& game) : PulseBadge(game, type::kLevel1) {}

void FirstBadge::on_press() { set_frame(1); }

SecondBadge::SecondBadge(Game& game) : PulseBadge(game, type::kLevel2) {}

// The base call starts the pulse. Calling on_frame straight after setting the locked frame gives a
// high of 21 or more the open look at once, without waiting for the next frame.
void SecondBadge::on_create() {
    PulseBadge::on_create();
    set_frame(2);
    on_frame();
}

void SecondBadge::on_frame() {
    if (g.high >= 21) set_frame(0);
}
