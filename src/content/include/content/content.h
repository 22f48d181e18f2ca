#pragma once
// Level content: the answer table, the hint table, the question pictures and
// the puzzles, as read from the content folder.
#include <array>
#include <string>

#include "content/picture.h"
#include "content/puzzle.h"
#include "core/catalogue.h"

struct Content {
    std::array<std::string, kLevels + 1> answers;              // [level]
    std::array<std::array<std::string, 2>, kLevels + 1> hints;  // [level][first, second]
    std::array<Picture, kLevels + 1> pictures;                 // [level]
    std::array<Puzzle, kLevels + 1> puzzles;                   // [level]: sums, padlocks, crossings
    // A motion picture's line under the picture, of what to look for, and the
    // item (its emoji or text) that a hold should catch in view.
    std::array<std::string, kLevels + 1> captions;  // [level]
    std::array<std::string, kLevels + 1> finds;     // [level]
};
