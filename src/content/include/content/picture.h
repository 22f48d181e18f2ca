#pragma once
// A question picture as data: emoji and short texts placed in a 360 x 240 box.
#include "engine/glyph_picture.h"

inline constexpr int kPictureWidth = 360;
inline constexpr int kPictureHeight = 240;

// The content's pictures are the engine's glyph pictures, so the look hands
// them to the renderer as they are.
using PictureItem = Glyph;
using Picture = GlyphPicture;
