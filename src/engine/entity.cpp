/*
 * Gives each type name a small number on first use and carries out an entity's timer setting,
 * animation, area and default drawing. The name table is shared by all entities and only grows, so
 * an id stays valid for the whole run.
 */
#include "engine/entity.h"

#include "engine/sprite_area.h"

#include <cmath>
#include <deque>
#include <unordered_map>

#include "engine/world.h"

namespace {
struct TypeTable {
    std::deque<std::string> names;  // deque: references stay valid as it grows
    std::unordered_map<std::string_view, TypeId> ids;
};
TypeTable& types() {
    static TypeTable table;
    return table;
}
}  // namespace

TypeId type_id(std::string_view name) {
    auto& t = types();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    t.names.emplace_back(name);
    TypeId id = static_cast<TypeId>(t.names.size() - 1);
    // The map's key is a view of the stored name, not of the argument, which may not outlive the
    // call.
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& type_name(TypeId id) { return types().names.at(static_cast<size_t>(id)); }

Entity::Entity(std::string_view type, const Sprite* sprite) : type_(type_id(type)), sprite_(sprite) {}

void Entity::set_timer(int index, int frames) {
    timers_[index] = frames > 0 ? frames : 0;
    // Remembers the frame of setting, or -1 while the entity has no world.
    set_in_[index] = world_ ? world_->frame() : -1;
}

void Entity::advance() {
    int n = sprite_ ? sprite_->frames : 1;
    image_ += speed;
    // The fraction survives the wrap: with 4 frames, 5.5 becomes 1.5.
    if (image_ >= n) image_ = std::fmod(image_, n);
    if (image_ < 0) image_ = std::fmod(image_, n) + n;
}

Rect Entity::area() const {
    // Without a sprite the area is a single point.
    if (!sprite_) return {x, y, x, y};
    return place_sprite(*sprite_, x, y, xscale, yscale).area;
}

void Entity::draw_self() {
    if (sprite_) world_->platform().renderer.sprite(*sprite_, frame(), x, y, xscale, yscale);
}
