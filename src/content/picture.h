#pragma once
// A question picture as data: emoji and short texts placed in a 360 x 240 box.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kPictureWidth = 360;
inline constexpr int kPictureHeight = 240;

struct PictureItem {
    enum class Kind { Emoji, Text };
    Kind kind = Kind::Text;
    std::string text;
    int x = 0, y = 0, size = 0;  // centre and height, in box units
    std::uint32_t colour = 0x000000;
};

struct Picture {
    std::vector<std::vector<PictureItem>> frames;  // a still picture has one
};
