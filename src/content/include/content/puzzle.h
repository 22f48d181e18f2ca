#pragma once
// The puzzles of the picture-sum, padlock and crossing levels, as data.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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
    int in_place = 0;  // right symbol, right place
    int misplaced = 0;  // right symbol, wrong place
};

struct PuzzleKindDef;  // content/puzzle_kinds.h

struct Puzzle {
    const PuzzleKindDef* kind = nullptr;  // none: the level has no puzzle
    std::vector<Equation> equations;  // sum: the given equations; cross: the clues
    Expression ask;  // sum: the expression to work out
    std::vector<LockClue> clues;  // lock
};

// Each picture of a sum stands for a whole number in this range.
inline constexpr int kSumMaxValue = 999;

// The times sign of a puzzle's expressions, as written and as drawn.
inline const std::string kTimesSign = "\xC3\x97";  // ×

// An expression as puzzles.txt writes it: "A × B + 3".
inline std::string written_expression(const Expression& e) {
    std::string s = e.operands.empty() ? std::string() : e.operands[0];
    for (size_t i = 1; i < e.operands.size(); ++i)
        s += " " + (e.ops[i - 1] == '*' ? kTimesSign : std::string(1, e.ops[i - 1])) + " " + e.operands[i];
    return s;
}

// A number in a puzzle: up to six digits.
inline bool is_puzzle_number(std::string_view s) {
    return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// A cell of a crossing, A to D.
inline bool is_cell(std::string_view s) { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'D'; }
