/*
 * Gathers the kinds' definitions into one table, which the two lookups scan in order for the first
 * match.
 */
#include "content/puzzle_kinds.h"

extern const PuzzleKindDef kSumPuzzle, kLockPuzzle, kCrossPuzzle;

namespace {
// Holds addresses only, so the table does not depend on the order in which the definitions are
// initialised.
const PuzzleKindDef* const kTable[] = {&kSumPuzzle, &kLockPuzzle, &kCrossPuzzle};
}  // namespace

const std::span<const PuzzleKindDef* const> kPuzzleKinds = kTable;

const PuzzleKindDef* puzzle_kind_named(std::string_view name) {
    for (const PuzzleKindDef* k : kPuzzleKinds)
        if (k->name == name) return k;
    return nullptr;
}

const PuzzleKindDef* puzzle_kind_for(LevelKind kind) {
    for (const PuzzleKindDef* k : kPuzzleKinds)
        if (k->level_kind == kind) return k;
    return nullptr;
}

Solving solve(const Puzzle& p) { return p.kind ? p.kind->solve(p) : Solving{0, {}, "no puzzle"}; }
