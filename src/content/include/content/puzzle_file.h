#pragma once
// puzzles.txt: the puzzles of the picture-sum, padlock and crossing levels.
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"

// Reads puzzles.txt; puzzles[level] for the levels it names, each block
// read and found whole by its kind, and block_lines (if given) the line on
// which each begins. Whether a level has the puzzle its kind needs is
// checked by read_puzzles and level_form_fault.
bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error,
                   std::vector<int>* block_lines = nullptr);

// Reads puzzles.txt into c.puzzles and draws those levels' pictures from it;
// after parse_pictures, which must not have given them.
bool read_puzzles(const std::string& text, Content& c, std::string& error);
