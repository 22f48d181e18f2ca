#pragma once
#include "core/game_state.h"

// The hold counter tells a tap from a drag: one more for every frame held, by
// each host present, cleared at a release only once it is past 20.
inline void count_hold(GameState& g) { ++g.klik; }
inline void clear_long_hold(GameState& g) {
    if (g.klik > 20) g.klik = 0;
}
