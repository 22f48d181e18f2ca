#pragma once
// The game's sprites, drawn by code: one painter per sprite name. A sprite
// without one is painted as a fault (magenta, crossed out), and the look's
// test fails on it.
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprite.h"

// Frame `frame` of the sprite called name, on a canvas of the sprite's size.
void paint_sprite(Canvas& c, std::string_view name, int frame);

// True when the sprite has a painter of its own.
bool has_painter(std::string_view name);

// The title screen's ground: sand with soft shapes that wrap top to bottom.
void paint_title_ground(Canvas& c);

// Where a locked level tile of this width shows its padlock, in tile units.
Rect level_padlock_box(int tile_width);

// The words the look paints.
inline constexpr std::string_view kTagline = "tebak gambar";
inline constexpr std::string_view kPrompt = "ketik jawabanmu";
inline constexpr std::string_view kBoardFooter = "Ketuk lampu untuk petunjuk lagi ↘";
inline constexpr std::string_view kMapLabel = "PETA LEVEL";
inline constexpr std::string_view kResultsCheer = "SELAMAT!";
inline constexpr std::string_view kHoldInstruction = "Tahan tombol agar gambar berhenti";

// A text of the game's look, or one the game writes on the look's art, and
// every colour that can stand behind it (each face in each of its looks,
// each end of a gradient, each shape over a ground).
struct Lettering {
    std::string_view what;
    Rgba ink;
    std::vector<Rgba> behind;
};
// Every one of them: the colours are those the painters and backdrops use.
std::vector<Lettering> letterings();
