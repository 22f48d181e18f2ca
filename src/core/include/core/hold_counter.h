#pragma once
#include "core/game_state.h"

// The hold counter tells a tap from a long press: kHoldStep more for every
// frame held, by each host present, and back to 0 at every release, so that
// each press is judged by its own frames alone.
inline constexpr long long kHoldStep = 1;
// A level button released with the counter at this or more was held too long.
inline constexpr long long kDragHold = 20;
// The first level's button opens only below this; past it, the hold that
// ended on it says the level map is locked.
inline constexpr long long kFirstLevelTapHold = 30;

inline void count_hold(GameState& g) { g.klik += kHoldStep; }
// Run at Release-anywhere, after every button's Release has judged the count.
inline void end_hold(GameState& g) { g.klik = 0; }
