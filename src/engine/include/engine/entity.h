#pragma once
// An entity: a typed thing on a screen with a position, a sprite frame and its
// animation, scales, four countdown timers and the handlers its type gives.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/platform.h"
#include "engine/sprite.h"

class World;

using TypeId = int;
TypeId type_id(std::string_view name);  // interned: one id per type name
const std::string& type_name(TypeId id);

// The handlers a phase of the frame can pass by when a type leaves them to
// the empty default.
enum HandlerBit : unsigned {
    kOnTimer = 1u << 0,
    kOnPress = 1u << 1,
    kOnRelease = 1u << 2,
    kOnHoldAnywhere = 1u << 3,
    kOnReleaseAnywhere = 1u << 4,
    kOnBack = 1u << 5,
    kOnAd = 1u << 6,
    kOnFrame = 1u << 7,
    kOnKey = 1u << 8,
};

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
    // A keyboard key that no entity presses (see presses_on), when it goes
    // down and, held, again as a key repeats.
    virtual void on_key(int /*key*/) {}
    // True when a keyboard key presses this entity as a tap would: the
    // pointer goes down on its centre while the key is held.
    virtual bool presses_on(int /*key*/) const { return false; }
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

    // The sprite frame shown. Truncation is the floor here: a negative image
    // gives 0 either way.
    // A hair under the end (sums of 1.1 come to 219.99999999997) is the wrap
    // to 0: there is no frame past the last.
    int frame() const {
        int f = static_cast<int>(image_ + 1e-9);
        if (sprite_ && image_ < sprite_->frames && f >= sprite_->frames) f = 0;
        return f < 0 ? 0 : f;
    }
    void set_frame(int f) { image_ = f; }
    double image() const { return image_; }
    // Advance by speed, wrapping from the last frame to 0.
    void animate() {
        if (speed != 0) advance();
    }
    Rect area() const;  // what the sprite covers, in screen coordinates
    void draw_self();

    // Which handlers the type has (HandlerBit): every one, unless it was made
    // by make_entity, which knows.
    unsigned handlers() const { return handlers_; }

    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    bool enabled() const { return on_; }  // false while switched off

    double x = 0, y = 0;
    double speed = 0;  // sprite frames per game frame
    double xscale = 1, yscale = 1;
    int z = 0;  // drawing order: higher on top

private:
    friend class World;
    template <class T, class... Args>
    friend std::unique_ptr<T> make_entity(Args&&... args);
    void advance();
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
    unsigned handlers_ = ~0u;
    bool on_ = true;
};

// The handlers of type T: &T::on_frame has the type of the class the name is
// found in, so it is Entity's exactly when no class from Entity down to T
// overrides it. A handler out of reach from here (an override declared
// private) counts as present.
template <class T>
constexpr unsigned handlers_of() {
    using E = Entity;
    unsigned bits = ~0u;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_timer), void (E::*)(int)>; }) bits &= ~kOnTimer;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_press), void (E::*)()>; }) bits &= ~kOnPress;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_release), void (E::*)()>; }) bits &= ~kOnRelease;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_hold_anywhere), void (E::*)()>; })
        bits &= ~kOnHoldAnywhere;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_release_anywhere), void (E::*)()>; })
        bits &= ~kOnReleaseAnywhere;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_back), void (E::*)()>; }) bits &= ~kOnBack;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_ad), void (E::*)(const AdNotice&)>; })
        bits &= ~kOnAd;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_frame), void (E::*)()>; }) bits &= ~kOnFrame;
    if constexpr (requires { requires std::is_same_v<decltype(&T::on_key), void (E::*)(int)>; }) bits &= ~kOnKey;
    return bits;
}

// Makes an entity of type T and tells it which handlers it has, so that the
// frame need not call the empty ones.
template <class T, class... Args>
std::unique_ptr<T> make_entity(Args&&... args) {
    auto e = std::make_unique<T>(std::forward<Args>(args)...);
    e->handlers_ = handlers_of<T>();
    return e;
}
