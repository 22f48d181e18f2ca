#pragma once
// The press-and-release looks that buttons share. A button acts on Release,
// never on Press; the Press only changes the look and stops the click sound.
#include <string_view>

#include "core/game.h"

inline constexpr std::string_view kClick = sound::kClick;

// Standard feedback: frame 1 while pressed, then 20 frames of animation at 0.3.
class StandardButton : public GameEntity {
public:
    // Ends the release's animation; a button that acts late acts on it too.
    static constexpr int kSettle = 0;

    StandardButton(Game& game, std::string_view type, const Sprite* sprite, std::string_view sound = kClick)
        : GameEntity(game, type, sprite), click_(sound) {}
    void on_create() override { look_idle(); }
    void on_press() override {
        set_frame(1);
        speed = 0;
        sound().stop(click_);
    }
    void on_release() override { release_look(); }
    void on_timer(int i) override {
        if (i == kSettle) look_idle();
    }

protected:
    void look_idle() {
        set_frame(0);
        speed = 0;
    }
    void release_look() {
        sound().play(click_, false, 1);
        speed = 0.3;
        set_timer(kSettle, 20);
    }
    std::string_view click_;
};

// Shrink feedback: scale 0.7 while pressed; the owner decides when it goes back.
class ShrinkButton : public GameEntity {
public:
    using GameEntity::GameEntity;
    void on_press() override {
        sound().stop(kClick);
        xscale = yscale = 0.7;
    }
    void on_release() override { sound().play(kClick, false, 1); }
};

// Stretch feedback: vertical scale 1.3 while pressed; the action 20 frames
// after the release.
class StretchButton : public GameEntity {
public:
    static constexpr int kAct = 0;
    using GameEntity::GameEntity;
    // Calm, the press shows by a slight stretch only.
    void on_press() override {
        sound().stop(kClick);
        yscale = calm() ? kCalmStretch : 1.3;
    }
    static constexpr double kCalmStretch = 1.06;
    void on_release() override {
        sound().play(kClick, false, 1);
        yscale = 1;
        set_timer(kAct, 20);
    }
    void on_timer(int i) override {
        if (i == kAct) act();
    }

protected:
    virtual void act() = 0;
};
