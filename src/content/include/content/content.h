#pragma once
// Level content: the answer table, the hint table, the question pictures and
// the puzzles, as read from the content folder.
#include <array>
#include <string>

#include "content/picture.h"
#include "content/puzzle.h"
#include "core/catalogue.h"

// The files of the content folder, in the order they are read.
enum class ContentFile { Answers, Hints, Pictures, Puzzles };
inline constexpr std::array<const char*, 4> kContentFileNames = {"answers.tsv", "hints.tsv", "pictures.txt",
                                                                 "puzzles.txt"};
inline const char* file_name(ContentFile f) { return kContentFileNames[static_cast<size_t>(f)]; }

struct Content {
    std::array<std::string, kLevels + 1> answers;  // [level]
    std::array<std::array<std::string, 2>, kLevels + 1> hints;  // [level][first, second]
    std::array<Picture, kLevels + 1> pictures;  // [level]
    std::array<Puzzle, kLevels + 1> puzzles;  // [level]: sums, padlocks, crossings
    // A motion picture's line under the picture, of what to look for, and the
    // item (its emoji or text) that a hold should catch in view.
    std::array<std::string, kLevels + 1> captions;  // [level]
    std::array<std::string, kLevels + 1> finds;  // [level]
    // The line of each file on which a level's entry begins (0: none), so
    // that a rule broken there names it.
    std::array<std::array<int, kLevels + 1>, kContentFileNames.size()> lines{};  // [file][level]
    int& line(ContentFile f, int level) { return lines[static_cast<size_t>(f)][static_cast<size_t>(level)]; }
    int line(ContentFile f, int level) const { return lines[static_cast<size_t>(f)][static_cast<size_t>(level)]; }
};
