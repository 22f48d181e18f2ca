#pragma once
// A glyph picture: emoji and short texts placed in a box, frame by frame. The
// game's content is made of them and a renderer draws them glyph by glyph.
#include <cstdint>
#include <string>
#include <vector>

struct Glyph {
    enum class Kind { Emoji, Text };
    Kind kind = Kind::Text;
    std::string text;
    int x = 0, y = 0, size = 0;  // centre and height, in box units
    std::uint32_t colour = 0x000000;
};

struct GlyphPicture {
    std::vector<std::vector<Glyph>> frames;  // a still picture has one
};
