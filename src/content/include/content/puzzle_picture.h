#pragma once
// The question picture of a puzzle level, laid out from its puzzle by its
// kind; and what the kinds' layouts share.
#include <cstdint>
#include <string>
#include <vector>

#include "content/picture.h"
#include "content/puzzle.h"

Picture puzzle_picture(const Puzzle& p);

// The colours of the puzzle pictures.
inline constexpr std::uint32_t kInk = 0x1F2D3D, kOperator = 0x5D6D7E, kQuestion = 0xB03A2E, kLabel = 0x7D3C98,
                               kCell = 0x1F618D;
// Each picture opens with a line saying what is asked.
inline constexpr int kAskY = 14, kAskSize = 16;

PictureItem picture_emoji(int x, int y, int size, const std::string& e);
PictureItem picture_text(int x, int y, int size, std::uint32_t colour, const std::string& t);
// The minus as drawn: U+2212, not the hyphen typed in puzzles.txt, so that
// it is as long and as heavy as the plus beside it.
inline const std::string kMinusSign = "\xE2\x88\x92";
// An expression's operands and operators, as drawn.
std::vector<std::string> drawn_tokens(const Expression& e);
