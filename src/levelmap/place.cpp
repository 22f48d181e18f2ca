#include "core/catalogue.h"
#include "core/game.h"
#include "levelmap/drag_scroller.h"
#include "levelmap/layout.h"
#include "levelmap/level_buttons.h"
#include "levelmap/pages.h"

using namespace levelmap_layout;

// The level map: the header bar at the top of the map, the 128 buttons below
// it, and the drag scroller that moves the view over them.
void place_levelmap(Game& game, ScreenDef& def) {
    if (def.name != screen::kLevel) return;
    def.height = kMapHeight;
    put<DragScroller>(game, def, 0, 0);
    put<FirstBadge>(game, def, kBadge1X, kHeaderY);
    put<PageArrow>(game, def, kDownX, kHeaderY, -1);
    put<PagePicture>(game, def, kPageX, kHeaderY);
    put<PageArrow>(game, def, kUpX, kHeaderY, +1);
    put<SecondBadge>(game, def, kBadge2X, kHeaderY);
    put<FirstLevelButton>(game, def, button_x(1), button_y(1));
    for (int level = 2; level <= kLevels; ++level) put<LevelButton>(game, def, button_x(level), button_y(level), level);
}
