#pragma once
// Where things stand on the level map. The map is taller than the display:
// a header bar at its top (page selector and badges), then 16 rows of 8 level
// buttons, then room for the banner so that the last row can be scrolled
// clear of it.
#include "engine/timing.h"

namespace levelmap_layout {
inline constexpr int kColumns = 8;
inline constexpr int kRows = 16;
inline constexpr int kButtonSize = 48;  // a comfortable fingertip, with a gap to the next
inline constexpr int kEdge = 10;  // from the display's edge to the outer tiles
inline constexpr int kColumnPitch = (kDisplayWidth - 2 * kEdge - kButtonSize) / (kColumns - 1);  // 52
inline constexpr int kRowPitch = 62;
inline constexpr int kHeaderHeight = 128;
inline constexpr int kBannerRoom = 96;
inline constexpr int kMapHeight = kHeaderHeight + kRows * kRowPitch + kBannerRoom;

// Centre of the button of level L (rows of N, columns of M).
constexpr double button_x(int level) { return kEdge + kButtonSize / 2.0 + ((level - 1) % kColumns) * kColumnPitch; }
constexpr double button_y(int level) { return kHeaderHeight + kRowPitch / 2.0 + ((level - 1) / kColumns) * kRowPitch; }

// The header bar: badge, down arrow, page picture, up arrow, badge; centres.
inline constexpr double kHeaderY = kHeaderHeight / 2.0;
inline constexpr double kBadge1X = 40, kDownX = 118, kPageX = 216, kUpX = 314, kBadge2X = 392;
}  // namespace levelmap_layout
