#pragma once
// Level content: the answer table, the hint table and the question pictures,
// read from the content folder and checked before play starts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/picture.h"
#include "core/puzzles.h"

struct Content {
    std::array<std::string, kLevels + 1> answers;              // [level]
    std::array<std::array<std::string, 2>, kLevels + 1> hints;  // [level][first, second]
    std::array<Picture, kLevels + 1> pictures;                 // [level]
    std::array<Puzzle, kLevels + 1> puzzles;                   // [level]: sums, padlocks, crossings
};

// Parsers for each file; on failure the error names the file, line or level,
// and the rule broken.
bool parse_answers(const std::string& text, Content& c, std::string& error);
bool parse_hints(const std::string& text, Content& c, std::string& error);
bool parse_pictures(const std::string& text, Content& c, std::string& error);
// Reads puzzles.txt into c.puzzles and draws those levels' pictures from it;
// after parse_pictures, which must not have given them.
bool read_puzzles(const std::string& text, Content& c, std::string& error);

// The forms one level's entries must have to be played: the answer's form,
// hints that agree with the answer, a picture, and for a puzzle level a
// puzzle whose one and only solution is the answer. Fails with the rule.
bool check_level(const Content& c, int level, std::string& why);
// check_level for every level; the error names the level.
bool check_content(const Content& c, std::string& error);

std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error);

// The folder the game reads its content from: next to the executable when
// installed there, else the source tree's.
std::filesystem::path default_content_dir(const char* argv0);
