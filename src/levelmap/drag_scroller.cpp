#include "levelmap/drag_scroller.h"

#include <algorithm>

DragScroller::DragScroller(Game& game) : GameEntity(game, type::kDragGeser, nullptr) {}

void DragScroller::on_create() {
    g.klik = 0;  // each visit to the map starts from a cleared hold counter
    drag = 0;
    ypos = 0;
    ads().show_banner();
}

void DragScroller::on_frame() {
    World& w = world();
    if (w.pointer_went_down()) {
        drag = 1;
        ypos = w.pointer_y();
    }
    if (w.pointer_came_up()) {
        drag = 0;
        ypos = 0;
    }
    if (drag == 1) {
        // The anchor stays at the press, so the map point under the finger at
        // the press stays under it; min before max keeps a short map at 0.
        double top = w.view_top() + ypos - w.pointer_y();
        top = std::min(top, static_cast<double>(w.screen_height() - w.view_height()));
        w.set_view_top(std::max(0.0, top));
    }
}
