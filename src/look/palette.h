#pragma once
// The game's palette: bright, warm and easy to tell apart.
#include "engine/canvas.h"

namespace palette {
inline const Rgba kBlue = rgb(0x2F8FE8), kGreen = rgb(0x3DBE5A), kYellow = rgb(0xFFC53D), kOrange = rgb(0xFF8A3D),
                  kRed = rgb(0xE8464B), kPink = rgb(0xF0609E), kPurple = rgb(0x8B5CF6), kTeal = rgb(0x19B5A8),
                  kWhite = rgb(0xFFFFFF), kInk = rgb(0x24324A), kCream = rgb(0xFFF6DC), kWood = rgb(0xB07A45);
}  // namespace palette
