#pragma once
// An entity: a typed thing on a screen with a position, a sprite frame and its
// animation, scales, four countdown timers and the handlers its type gives.
#include <array>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "engine/sprite.h"

class World;

using TypeId = int;
TypeId type_id(std::string_view name);         // interned: one id per type name
const std::string& type_name(TypeId id);

class Entity {
public:
    Entity(std::string_view type, const Sprite* sprite);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Handlers. Each type overrides those it has.
    virtual void on_create() {}
    virtual void on_timer(int /*index*/) {}
    virtual void on_press() {}
    virtual void on_release() {}
    virtual void on_hold_anywhere() {}
    virtual void on_release_anywhere() {}
    virtual void on_back() {}
    virtual void on_ad(const AdNotice&) {}
    virtual void on_frame() {}
    // An entity with a Draw handler shows only what it draws; the default
    // draws the sprite.
    virtual void on_draw() { draw_self(); }

    TypeId type() const { return type_; }
    const std::string& type_name() const { return ::type_name(type_); }
    const Sprite* sprite() const { return sprite_; }
    void set_sprite(const Sprite* s) { sprite_ = s; }

    // A timer set to k runs its handler once, k frames later; setting it again
    // starts it over. 0 means not running.
    void set_timer(int index, int frames);
    int timer(int index) const { return timers_[index]; }
    bool any_timer() const { return timers_[0] || timers_[1] || timers_[2] || timers_[3]; }

    int frame() const;  // the sprite frame shown
    void set_frame(int f) { image_ = f; }
    double image() const { return image_; }
    void animate();     // advance by speed, wrapping from the last frame to 0
    Rect area() const;  // what the sprite covers, in screen coordinates
    void draw_self();

    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    bool enabled() const { return on_; }  // false while switched off

    double x = 0, y = 0;
    double speed = 0;  // sprite frames per game frame
    double xscale = 1, yscale = 1;
    int z = 0;         // drawing order: higher on top

private:
    friend class World;
    TypeId type_;
    const Sprite* sprite_;
    double image_ = 0;
    std::array<int, 4> timers_{};
    // The frame each timer was last set in: a timer set during the timer
    // handlers of a frame does not count that frame.
    std::array<long long, 4> set_in_{-1, -1, -1, -1};
    World* world_ = nullptr;
    bool alive_ = true;
    bool keeper_ = false;
    bool on_ = true;
};
