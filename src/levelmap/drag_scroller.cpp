#include "levelmap/drag_scroller.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "levelmap/layout.h"

DragScroller::DragScroller(Game& game) : GameEntity(game, type::kDragGeser, nullptr) {}

void DragScroller::on_create() {
    g.klik = 0;  // each visit to the map starts from a cleared hold counter
    drag = 0;
    ypos = 0;
    World& w = world();
    w.set_view_top(opening_view_top(g.high, w.screen_height(), w.view_height()));
    // A press that began before the map opened is measured from where the map
    // first sees it.
    if (w.pointer_held()) note_down();
    ads().show_banner();
}

void DragScroller::on_frame() {
    World& w = world();
    if (w.pointer_went_down()) {
        drag = 1;
        ypos = w.pointer_y();
        note_down();
    }
    if (w.pointer_came_up()) {
        drag = 0;
        ypos = 0;
    }
    if (w.pointer_held()) strayed_ = strayed();
    // A wheel or a touchpad moves the view as a drag does; it presses nothing.
    if (w.scroll() != 0 && drag == 0) move_view(w.scroll());
    if (drag == 1) {
        // The anchor stays at the press, so the map point under the finger at
        // the press stays under it; min before max keeps a short map at 0.
        double top = w.view_top() + ypos - w.pointer_y();
        top = std::min(top, static_cast<double>(w.screen_height() - w.view_height()));
        w.set_view_top(std::max(0.0, top));
    }
}

void DragScroller::move_view(double by) {
    World& w = world();
    double most = std::max(0, w.screen_height() - w.view_height());
    w.set_view_top(std::clamp(w.view_top() + by, 0.0, most));
}

void DragScroller::on_key(int key) {
    if (drag == 1) return;
    const World& w = world();
    const double page = w.view_height() - levelmap_layout::kRowPitch * 2.0;
    switch (key) {
        case keycode::kUp: move_view(-levelmap_layout::kRowPitch); break;
        case keycode::kDown: move_view(levelmap_layout::kRowPitch); break;
        case keycode::kPageUp: move_view(-page); break;
        case keycode::kPageDown: move_view(page); break;
        case keycode::kHome: move_view(-w.screen_height()); break;
        case keycode::kEnd: move_view(w.screen_height()); break;
        default: break;
    }
}

void DragScroller::note_down() {
    const World& w = world();
    down_x_ = w.pointer_x();
    down_y_ = w.pointer_y() - w.view_top();
    strayed_ = false;
}

bool DragScroller::strayed() const {
    if (strayed_) return true;
    const World& w = world();
    return std::hypot(w.pointer_x() - down_x_, w.pointer_y() - w.view_top() - down_y_) > kTapReach;
}

bool press_strayed(World& w) {
    const auto* s = static_cast<const DragScroller*>(w.find(type::kDragGeser));
    return s && s->strayed();
}

int newest_open_level(long long high) { return static_cast<int>(std::clamp<long long>(high, 1, kLevels)); }

double opening_view_top(long long high, int map_height, int view_height) {
    using namespace levelmap_layout;
    int newest = newest_open_level(high);
    // The button's lower edge and one row more, clear of the banner's room.
    double wanted = button_y(newest) + kButtonSize / 2.0 + kRowPitch - (view_height - kBannerRoom);
    return std::max(0.0, std::min(wanted, static_cast<double>(map_height - view_height)));
}
