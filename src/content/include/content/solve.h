#pragma once
// A puzzle's solver, by its kind.
#include <string>

#include "content/puzzle.h"

struct Solving {
    int count = 0;  // solutions found: 0, 1, or 2 meaning two or more
    std::string answer;  // the first solution, as it is typed
    std::string error;  // set when the puzzle cannot be solved as written
};

// Searches every possible solution, so count 1 proves the solution unique.
Solving solve(const Puzzle& p);
