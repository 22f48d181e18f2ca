#include "engine/world.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

World::World(Platform& platform) : platform_(platform) {
    walk_.reserve(256);
    hits_.reserve(64);
    for (unsigned bit = 0; bit < with_handler_.size(); ++bit)
        if (kListed & (1u << bit)) with_handler_[bit].reserve(256);
}

World::~World() = default;

void World::add_screen(ScreenDef def) { screens_.push_back(std::move(def)); }

const ScreenDef* World::find_screen(std::string_view name) const {
    for (const auto& s : screens_)
        if (s.name == name) return &s;
    return nullptr;
}

void World::open_first_screen(std::string_view name) {
    goto_screen(name);
    apply_change();
}

Entity& World::add_keeper(std::unique_ptr<Entity> e) {
    e->keeper_ = true;
    Entity& ref = create(std::move(e), 0, 0);
    return ref;
}

Entity& World::create(std::unique_ptr<Entity> e, double x, double y) {
    if (walking_) throw std::logic_error("an entity was created while the entities of a type were walked");
    e->world_ = this;
    e->x = x;
    e->y = y;
    Entity* raw = e.get();
    // Keep the drawing order: after every entity of the same or a lower z.
    auto at = std::upper_bound(entities_.begin(), entities_.end(), raw->z,
                               [](int z, const auto& other) { return z < other->z; });
    entities_.insert(at, std::move(e));
    ++version_;
    dispatch(raw, ~0u, [](Entity* en) { en->on_create(); });
    return *raw;
}

Entity* World::find(std::string_view type, int nth) {
    TypeId id = type_id(type);
    for (auto& e : entities_)
        if (e->alive_ && e->type_ == id && --nth == 0) return e.get();
    return nullptr;
}

void World::switch_off(std::string_view type) {
    TypeId id = type_id(type);
    for (auto& e : entities_)
        if (e->type_ == id) e->on_ = false;
}

void World::switch_on(std::string_view type) {
    TypeId id = type_id(type);
    for (auto& e : entities_)
        if (e->type_ == id) e->on_ = true;
}

bool World::enabled(TypeId id) const {
    for (const auto& e : entities_)
        if (e->alive_ && e->type_ == id && !e->on_) return false;
    return true;
}

void World::goto_screen(std::string_view name) {
    for (size_t i = 0; i < screens_.size(); ++i)
        if (screens_[i].name == name) {
            pending_ = static_cast<int>(i);
            return;
        }
    throw std::logic_error("no screen named " + std::string(name));
}

// Past the ends of the run, or off it, a change to the next or previous
// screen does nothing: nothing follows the results screen and nothing
// precedes the title.
void World::goto_next() { go_along_run(+1); }
void World::goto_previous() { go_along_run(-1); }

void World::go_along_run(int by) {
    auto here = std::find(run_.begin(), run_.end(), screen_);
    if (here == run_.end()) return;
    const long long to = (here - run_.begin()) + by;
    if (to < 0 || to >= static_cast<long long>(run_.size())) return;
    goto_screen(run_[static_cast<size_t>(to)]);
}

// A screen change asked for in a handler takes effect once it has returned,
// and once the handler it ran inside (a Create run by create()) has returned
// too; while a screen opens, its own loop takes the change. A handler the
// type leaves to the empty default is not called, but the change is looked
// for all the same, as after an empty call.
template <class F>
void World::dispatch(Entity* e, unsigned handler, F f) {
    if (e->handlers_ & handler) {
        ++depth_;
        f(e);
        --depth_;
    }
    if (pending_ >= 0 && depth_ == 0 && !drawing_ && !changing_) apply_change();
}

void World::apply_change() {
    changing_ = true;
    // A Create that asks for yet another screen is followed, within reason.
    for (int guard = 0; pending_ >= 0 && guard < 16; ++guard) {
        int target = pending_;
        pending_ = -1;
        for (auto& e : entities_)
            if (!e->keeper_) {
                e->alive_ = false;
                gone_.push_back(std::move(e));
            }
        std::erase_if(entities_, [](const auto& e) { return !e; });
        ++version_;
        for (auto& e : entities_) e->on_ = true;  // the keepers: a switch lasts one screen
        std::string from = screen_;
        open_screen(screens_[static_cast<size_t>(target)]);
        if (on_screen_change && !from.empty()) on_screen_change(from, screen_);
    }
    pending_ = -1;
    changing_ = false;
}

void World::open_screen(const ScreenDef& def) {
    screen_ = def.name;
    screen_height_ = def.height;
    view_top_ = 0;
    for (const auto& p : def.placements) {
        if (pending_ >= 0) break;  // a Create left this screen already
        auto e = p.make();
        e->world_ = this;
        e->x = p.x;
        e->y = p.y;
        Entity* raw = e.get();
        entities_.push_back(std::move(e));
        ++version_;
        raw->on_create();
    }
    // Draw in z order; placement order within a z.
    std::stable_sort(entities_.begin(), entities_.end(), [](const auto& a, const auto& b) { return a->z < b->z; });
    ++version_;
}

// A phase walks the entities as they stood when it began; the list is copied
// again only when it has changed since the last copy.
void World::snapshot() {
    if (walked_version_ == version_) return;
    walked_version_ = version_;
    walk_.clear();
    for (auto& e : entities_) walk_.push_back(e.get());
    listed_ = 0;
}

// The snapshot less the entities whose type leaves this handler to the empty
// default. Walking it calls the same handlers in the same order as walking the
// whole snapshot; only a screen change already waiting when the phase begins
// needs the whole walk, as it takes effect after the first entity's turn.
const std::vector<Entity*>& World::walk_for(unsigned handler) {
    if (pending_ >= 0 || !(kListed & handler)) return walk_;
    unsigned bit = static_cast<unsigned>(std::countr_zero(handler));
    auto& list = with_handler_[bit];
    if (!(listed_ & handler)) {
        listed_ |= handler;
        list.clear();
        for (Entity* e : walk_)
            if (e->handlers_ & handler) list.push_back(e);
    }
    return list;
}

// One frame, in the handlers' order: timers, pointer and back key, ad
// notices, Frame and animation, then Draw; a screen change asked for on the
// way takes effect at the end.
void World::step(const Input& in) {
    ++frame_;
    if (platform_.clock) platform_.clock->frame_began(frame_);
    in_ = in;
    run_key(in);
    run_timers();
    run_input();
    // Ad notices arrive between handlers.
    ads_now_.swap(ads_);
    for (const AdNotice& n : ads_now_) to_everyone(kOnAd, [&n](Entity* e) { e->on_ad(n); });
    ads_now_.clear();
    to_everyone(kOnFrame, [](Entity* e) { e->on_frame(); });
    snapshot();
    for (Entity* e : walk_)
        if (e->alive_ && e->on_) e->animate();
    run_draw();
    if (pending_ >= 0) apply_change();
    was_down_ = in_.pointer_down;
    gone_.clear();
}

void World::run_timers() {
    snapshot();
    for (Entity* e : walk_) {
        if (!e->any_timer()) continue;
        for (int i = 0; i < 4; ++i) {
            if (!e->alive_ || !e->on_ || e->timers_[i] == 0 || e->set_in_[i] == frame_) continue;
            if (--e->timers_[i] == 0) dispatch(e, kOnTimer, [i](Entity* en) { en->on_timer(i); });
        }
    }
}

template <class F>
void World::to_everyone(unsigned handler, F call) {
    snapshot();
    for (Entity* e : walk_for(handler))
        if (e->alive_ && e->on_) dispatch(e, handler, call);
}

template <class F>
void World::under_pointer(unsigned handler, F call) {
    snapshot();
    hits_.clear();
    double px = pointer_x(), py = pointer_y();
    for (Entity* e : walk_)
        if (e->sprite_ && e->area().contains(px, py)) hits_.push_back(e);
    for (Entity* e : hits_)
        if (e->alive_ && e->on_) dispatch(e, handler, call);
}

// Press, hold, then every Release before any Release-anywhere; then Back.
void World::run_input() {
    if (pointer_went_down()) under_pointer(kOnPress, [](Entity* e) { e->on_press(); });
    if (pointer_held()) to_everyone(kOnHoldAnywhere, [](Entity* e) { e->on_hold_anywhere(); });
    if (pointer_came_up()) {
        under_pointer(kOnRelease, [](Entity* e) { e->on_release(); });
        to_everyone(kOnReleaseAnywhere, [](Entity* e) { e->on_release_anywhere(); });
    }
    if (in_.back) to_everyone(kOnBack, [](Entity* e) { e->on_back(); });
}

// A keyboard key that an entity answers is a tap on that entity: the pointer
// goes down on its centre, brought into view, and stays down there while the
// key is held, so the press, the look, the click and the release are a tap's.
// Only with the pointer up, and one key at a time: a new key waits for the
// frame after the last one's release. Any other key goes to on_key, again
// every few frames while it is held.
void World::run_key(const Input& in) {
    constexpr long long kRepeatAfter = 12, kRepeatEvery = 3;
    if (key_held_ != keycode::kNone && in.key != key_held_) {
        if (key_presses_) in_.pointer_down = false, in_.x = key_x_, in_.y = key_y_;
        key_held_ = keycode::kNone;
        key_presses_ = false;
        return;
    }
    if (key_held_ != keycode::kNone) {
        ++key_frames_;
        if (key_presses_) {
            in_.pointer_down = true, in_.x = key_x_, in_.y = key_y_;
        } else if (key_frames_ >= kRepeatAfter && (key_frames_ - kRepeatAfter) % kRepeatEvery == 0) {
            to_everyone(kOnKey, [k = key_held_](Entity* e) { e->on_key(k); });
        }
        return;
    }
    if (in.key == keycode::kNone || in.pointer_down || was_down_) return;
    key_held_ = in.key;
    key_frames_ = 0;
    if (Entity* e = key_target(in.key)) {
        Rect a = e->area();
        double y = a.centre_y();
        if (y < view_top_ || y >= view_top_ + view_height()) {
            double most = std::max(0, screen_height_ - view_height());
            view_top_ = std::clamp(y - view_height() / 2.0, 0.0, most);
        }
        key_presses_ = true;
        key_x_ = a.centre_x(), key_y_ = y - view_top_;
        in_.pointer_down = true, in_.x = key_x_, in_.y = key_y_;
    } else {
        to_everyone(kOnKey, [k = in.key](Entity* e) { e->on_key(k); });
    }
}

// The first entity a key presses that stands on the display across (a parked
// one is put away).
Entity* World::key_target(int key) {
    snapshot();
    for (Entity* e : walk_) {
        if (!e->alive_ || !e->on_ || !e->sprite_ || !e->presses_on(key)) continue;
        double cx = e->area().centre_x();
        if (cx >= 0 && cx < screen_width()) return e;
    }
    return nullptr;
}

// A change asked for while drawing takes effect once the frame is drawn.
void World::run_draw() {
    drawing_ = true;
    platform_.renderer.begin_frame(view_top_);
    snapshot();  // a Draw handler may create
    for (Entity* e : walk_)
        if (e->alive_ && e->on_) e->on_draw();
    platform_.renderer.end_frame();
    drawing_ = false;
}
