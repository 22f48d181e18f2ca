#pragma once
// The drag scroller: the map follows the finger one to one while the pointer
// is down anywhere, the view kept inside the map, no inertia. It also knows
// where each press went down, so that a level button can tell a tap from the
// end of a drag.
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kDragGeser = "o_drag_geser";
}  // namespace type

// A press whose pointer strays further than this from where it went down, in
// display units, is a drag: a finger that means to tap wobbles less.
inline constexpr double kTapReach = 10;

class DragScroller : public GameEntity {
public:
    explicit DragScroller(Game& game);
    void on_create() override;
    void on_frame() override;
    // The arrows, Page Up and Down, Home and End move the view.
    void on_key(int key) override;
    // The press under way, or the one coming up in this frame, has strayed
    // past kTapReach (up to where the pointer is now).
    bool strayed() const;

    double drag = 0;  // 1 while a drag is under way
    double ypos = 0;  // the pointer y (map coordinates) at the press; 0 while idle

private:
    void note_down();
    void move_view(double by);
    // Where the press went down, in display coordinates, and whether it has
    // strayed since; the display, not the map, since the map moves with it.
    double down_x_ = 0, down_y_ = 0;
    bool strayed_ = false;
};

// Whether the press that ends in this frame was a drag by the scroller of
// the current screen; false where there is none.
bool press_strayed(World& w);

// The view top at which the level map opens: the newest open level's button
// in view, a row of the map below it where there is room, inside the map.
double opening_view_top(long long high, int map_height, int view_height);

// The newest open level: the one Enter opens and the map marks.
int newest_open_level(long long high);
