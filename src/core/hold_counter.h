#pragma once
#include "core/game_state.h"

// The hold counter tells a tap from a drag: kHoldStep more for every frame
// held, by each host present, cleared at a release only once it is past
// kDragHold.
inline constexpr long long kHoldStep = 1;
// A level button released with the counter at this or more was dragged.
inline constexpr long long kDragHold = 20;
// The first level's button opens only below this; past it, the drag that
// ended on it says the level map is locked.
inline constexpr long long kFirstLevelTapHold = 30;

inline void count_hold(GameState& g) { g.klik += kHoldStep; }
inline void clear_long_hold(GameState& g) {
    if (g.klik > kDragHold) g.klik = 0;
}
