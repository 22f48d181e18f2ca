#pragma once
// The kinds of puzzle, in one table: for each, its block in puzzles.txt, the
// level kind it serves, how its lines are read and its block found whole, how
// it is solved, how its picture is laid out and what form its answer takes.
// A kind is a file of its own (sum_puzzle.cpp, ...) defining its
// PuzzleKindDef, and a line of kPuzzleKinds (puzzle_kinds.cpp).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/picture.h"
#include "content/puzzle.h"
#include "content/solve.h"
#include "core/catalogue.h"

using Words = std::vector<std::string>;

// A line of a block, by the word it begins with: "eq", "clue".
struct PuzzleLine {
    const char* head;
    // Reads the line's words (w[0] is the head) into p: what is wrong, or empty.
    std::string (*read)(const Words& w, Puzzle& p);
};

struct PuzzleKindDef {
    const char* name;  // the block's first line: "sum LEVEL"
    const char* called;  // in the rules' messages: "picture sum"
    LevelKind level_kind;  // the levels it serves
    std::span<const PuzzleLine> lines;
    // What the block lacks once all its lines are read, or empty.
    std::string (*incomplete)(const Puzzle& p, int level);
    // Tries every possible solution.
    Solving (*solve)(const Puzzle& p);
    // The picture's items, after nothing.
    void (*lay_out)(const Puzzle& p, std::vector<PictureItem>& items);
    // What is wrong with the form of the level's answer, or empty; the
    // answer is known to be of keyboard characters.
    std::string (*answer_form)(int level, const std::string& answer);
    // The first hint of every such level shows the answer's last character;
    // otherwise some do and some do not.
    bool first_hint_shows_last;
};

extern const std::span<const PuzzleKindDef* const> kPuzzleKinds;

// The kind whose block begins with name, or null.
const PuzzleKindDef* puzzle_kind_named(std::string_view name);
// The kind of the puzzles of a kind of level, or null when it has none.
const PuzzleKindDef* puzzle_kind_for(LevelKind kind);
