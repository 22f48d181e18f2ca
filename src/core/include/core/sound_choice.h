#pragma once
// The player's sound switch, kept in a store file of its own. It is a choice,
// not a score: it goes down as readily as up, and the score files' rule of
// never lowering a value does not apply to it.
#include <string_view>

#include "engine/platform.h"

namespace sound_choice {
inline constexpr std::string_view kFile = "suara.ini";
inline constexpr std::string_view kSection = "suara";
inline constexpr std::string_view kKey = "nyala";  // 1 on, 0 off
}  // namespace sound_choice

// On unless the file says 0: a new player, or a file that cannot be read,
// hears the game.
bool load_sound_choice(Store& store);
// False when the choice did not reach the file; play goes on with it in memory.
bool save_sound_choice(Store& store, bool on);
