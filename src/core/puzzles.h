#pragma once
// The puzzles of the picture-sum, padlock and crossing levels, their solvers
// and the question pictures drawn from them.
#include <string>
#include <vector>

#include "core/picture.h"

// Operands joined by + - × (× binds first). An operand is a picture (any
// text that is not a number), a crossing cell A to D, or a whole number.
struct Expression {
    std::vector<std::string> operands;
    std::vector<char> ops;  // '+', '-', '*'; one fewer than the operands
};

struct Equation {
    Expression left;
    long long value = 0;
};

// A tried padlock code and what it scored.
struct LockClue {
    std::string guess;
    int in_place = 0;   // right symbol, right place
    int misplaced = 0;  // right symbol, wrong place
};

struct Puzzle {
    enum class Kind { None, Sum, Lock, Cross };
    Kind kind = Kind::None;
    std::vector<Equation> equations;  // sum: the given equations; cross: the clues
    Expression ask;                   // sum: the expression to work out
    std::vector<LockClue> clues;      // lock
};

// Each picture of a sum stands for a whole number in this range.
inline constexpr int kSumMaxValue = 999;

struct Solving {
    int count = 0;       // solutions found: 0, 1, or 2 meaning two or more
    std::string answer;  // the first solution, as it is typed
    std::string error;   // set when the puzzle cannot be solved as written
};

// Searches every possible solution, so count 1 proves the solution unique.
Solving solve(const Puzzle& p);

// Reads puzzles.txt; puzzles[level] for the levels it names. The form of
// each level's puzzle (kind, number of clues) is checked by check_puzzle.
bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error);

// The text of a padlock clue, in two short lines.
std::vector<std::string> lock_clue_lines(const LockClue& c);

// The question picture of a puzzle.
Picture puzzle_picture(const Puzzle& p);
