#pragma once
// The last puzzle of each kind closes its run, so it is the one that needs
// every clue it gives: without any one of them it has more than one solution.
#include <string>

#include "content/puzzle.h"

// On the last level of a puzzle kind, the first clue that the puzzle's one
// solution does not need, named as in puzzles.txt; empty otherwise.
std::string needless_clue_problem(const Puzzle& p, int level);
