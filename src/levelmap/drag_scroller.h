#pragma once
// The drag scroller: the map follows the finger one to one while the pointer
// is down anywhere, the view kept inside the map, no inertia.
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kDragGeser = "o_drag_geser";
}  // namespace type

class DragScroller : public GameEntity {
public:
    explicit DragScroller(Game& game);
    void on_create() override;
    void on_frame() override;

    double drag = 0;  // 1 while a drag is under way
    double ypos = 0;  // the pointer y (map coordinates) at the press; 0 while idle
};
