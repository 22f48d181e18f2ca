#pragma once
// Opening a level's screen directly, as a level button would, for the riddle tests.
#include <string>

#include "core/catalogue.h"
#include "support.h"

namespace riddle_support {

// skor set to the level, then its screen opened; one frame runs.
inline void open_level(testing_support::Play& play, int level) {
    play.g().skor = level;
    play.world().goto_screen(level_screen(level));
    play.run("frames 1\n");
}

inline Entity& the(testing_support::Play& play, const std::string& type, int nth = 1) {
    Entity* e = play.world().find(type, nth);
    if (!e) throw std::runtime_error("no " + type + " on " + play.world().screen());
    return *e;
}

// "down X Y" etc. at the centre of an entity's area.
inline std::string at(Entity& e) {
    Rect a = e.area();
    return std::to_string(a.centre_x()) + " " + std::to_string(a.centre_y());
}

}  // namespace riddle_support
