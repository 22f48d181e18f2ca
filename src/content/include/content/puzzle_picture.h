#pragma once
// The question picture of a puzzle level, laid out from its puzzle.
#include <string>
#include <vector>

#include "content/picture.h"
#include "content/puzzle.h"

// The text of a padlock clue, in two short lines.
std::vector<std::string> lock_clue_lines(const LockClue& c);

Picture puzzle_picture(const Puzzle& p);
