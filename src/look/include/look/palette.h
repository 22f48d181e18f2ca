#pragma once
// The game's palette: bright, warm and easy to tell apart. Buttons are bright
// faces with dark ink; the few white letterings stand on deep colours, so that
// every text reads at a contrast of 4.5:1 or more.
#include "engine/canvas.h"

namespace palette {
inline const Rgba kBlue = rgb(0x2F8FE8), kGreen = rgb(0x3DBE5A), kYellow = rgb(0xFFC53D), kOrange = rgb(0xFF8A3D),
                  kRed = rgb(0xE8464B), kPink = rgb(0xF0609E), kPurple = rgb(0x8B5CF6), kTeal = rgb(0x19B5A8),
                  kWhite = rgb(0xFFFFFF), kInk = rgb(0x24324A), kCream = rgb(0xFFF6DC), kWood = rgb(0xB07A45);
// Faces of buttons with dark ink: the same hues, light enough for it.
inline const Rgba kLeaf = rgb(0x72DB8C), kSky = rgb(0x86CCFF), kRose = rgb(0xFFADD0), kLavender = rgb(0xB9A2FF),
                  kTile = rgb(0x6FB8FF);
// Deep colours that carry white letters: the title's tiles and the badges.
inline const Rgba kDeepRed = rgb(0xC62828), kDeepOrange = rgb(0xB84A0E), kDeepGreen = rgb(0x1B7A3A),
                  kDeepBlue = rgb(0x1D4ED8), kDeepPurple = rgb(0x6D28D9);
inline const Rgba kSand = rgb(0xFFD98A);  // the title screen's ground, under its drifting shapes
}  // namespace palette

// A button's face and the ink of what is written on it.
struct ButtonColours {
    Rgba face, ink;
};

namespace buttons {
using namespace palette;
inline const ButtonColours kStart{kLeaf, kInk}, kRate{kYellow, kInk}, kPromo{kRose, kInk}, kHold{kSky, kInk},
    kCheck{kLeaf, kInk}, kContinue{kLeaf, kInk}, kPage{kLavender, kInk}, kBack{kSky, kInk}, kMap{kYellow, kInk},
    kShare{kLeaf, kInk};
}  // namespace buttons

namespace palette {
inline const Rgba kTitleTiles[5] = {kDeepRed, kDeepOrange, kDeepGreen, kDeepBlue, kDeepPurple};
inline constexpr float kTileLift = 1.08f;  // the title tiles' gradient, light at the top
inline const Rgba kFirstTile = kOrange;  // the tile of level 1
inline const Rgba kPromptInks[2] = {rgb(0x4A5A70), rgb(0x1F4F8F)};
inline const Rgba kCheerInk = rgb(0x9A3412);  // the results' cheer, on their warm ground
inline const Rgba kBulbInk = rgb(0x8A4B00), kBoardHeadingInk = rgb(0x7A4A16);
}  // namespace palette
