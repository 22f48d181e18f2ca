#include "content/needed_clues.h"

#include "content/puzzle_kinds.h"
#include "content/solve.h"
#include "core/catalogue.h"

namespace {
std::string written(const Equation& e) { return "eq " + written_expression(e.left) + " = " + std::to_string(e.value); }

std::string written(const LockClue& c) {
    return "clue " + c.guess + " " + std::to_string(c.in_place) + " " + std::to_string(c.misplaced);
}

// Whether the puzzle still has one and only one solution.
bool solved_alone(const Puzzle& p) {
    const Solving s = solve(p);
    return s.error.empty() && s.count == 1;
}

// The first clue of `clues` that the puzzle can do without, or empty.
template <class Clue>
std::string needless_of(const Puzzle& p, std::vector<Clue> Puzzle::*clues) {
    for (size_t i = 0; i < (p.*clues).size(); ++i) {
        Puzzle without = p;
        (without.*clues).erase((without.*clues).begin() + static_cast<std::ptrdiff_t>(i));
        if (solved_alone(without)) return written((p.*clues)[i]);
    }
    return "";
}

bool last_of_its_kind(int level) {
    const KindInfo& k = level_kind_info(level);
    return kind_number(k, level) == k.count;
}
}  // namespace

std::string needless_clue_problem(const Puzzle& p, int level) {
    if (!p.kind || !last_of_its_kind(level)) return "";
    // A sum's question is no clue; its equations are, as are a crossing's.
    std::string clue = needless_of(p, &Puzzle::equations);
    if (clue.empty()) clue = needless_of(p, &Puzzle::clues);
    if (clue.empty()) return "";
    return "the clue '" + clue + "' is not needed: the last " + p.kind->called + " needs every one of its clues";
}
