#pragma once
// The sizes of the game's one text face, by the number a DrawState carries.
// The look gives each its height and the widest its line may be.
#include <cstdint>

// The colour the rules draw game text in.
inline constexpr std::uint32_t kTextColour = 0x000000;

namespace font {
inline constexpr int kText = 0;  // the game's text font: hints, results
inline constexpr int kAnswer = 1;  // the typed answer, kept inside its field
inline constexpr int kNumber = 2;  // the big number of the results
inline constexpr int kSmall = 3;  // the headings of the results card
inline constexpr int kLevel = 4;  // "Level 12" at the top of a level screen
inline constexpr int kShape = 5;  // the answer's shape under its field
}  // namespace font
