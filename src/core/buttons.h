#pragma once
// The press-and-release looks that buttons share. A button acts on Release,
// never on Press; the Press only changes the look and stops the click sound.
#include <string_view>

#include "core/game.h"

inline constexpr std::string_view kClick = "snd_key_berulang";

// Standard feedback: frame 1 while pressed, then 20 frames of animation at 0.3.
class StandardButton : public GameEntity {
public:
    StandardButton(Game& game, std::string_view type, const Sprite* sprite, std::string_view sound = kClick)
        : GameEntity(game, type, sprite), click_(sound) {}
    void on_create() override { look_idle(); }
    void on_press() override {
        set_frame(1);
        speed = 0;
        game_.platform.sound.stop(click_);
    }
    void on_release() override { release_look(); }
    void on_timer(int i) override {
        if (i == 0) look_idle();
    }

protected:
    void look_idle() {
        set_frame(0);
        speed = 0;
    }
    void release_look() {
        game_.platform.sound.play(click_, false, 1);
        speed = 0.3;
        set_timer(0, 20);
    }
    std::string_view click_;
};

// Shrink feedback: scale 0.7 while pressed; the owner decides when it goes back.
class ShrinkButton : public GameEntity {
public:
    using GameEntity::GameEntity;
    void on_press() override {
        game_.platform.sound.stop(kClick);
        xscale = yscale = 0.7;
    }
    void on_release() override { game_.platform.sound.play(kClick, false, 1); }
};

// Stretch feedback: vertical scale 1.3 while pressed; the action 20 frames
// after the release.
class StretchButton : public GameEntity {
public:
    using GameEntity::GameEntity;
    void on_press() override {
        game_.platform.sound.stop(kClick);
        yscale = 1.3;
    }
    void on_release() override {
        game_.platform.sound.play(kClick, false, 1);
        yscale = 1;
        set_timer(0, 20);
    }
    void on_timer(int i) override {
        if (i == 0) act();
    }

protected:
    virtual void act() = 0;
};
