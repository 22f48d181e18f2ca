// The crossings: four cells of a digit each, A B on top and C D below, and
// clues on two cells each; the answer is ABCD.
//     cross LEVEL
//     eq A × B = 28
#include <algorithm>

#include "content/expression.h"
#include "content/fault.h"
#include "content/fields.h"
#include "content/puzzle_kinds.h"
#include "content/puzzle_picture.h"

namespace {
// The crossing whose answer begins with 0.
constexpr int kZeroFirstLevel = 124;

std::string read_eq(const Words& w, Puzzle& p) {
    Equation e;
    if (std::string why = read_equation(w, e); !why.empty()) return why;
    const auto& o = e.left.operands;
    if (o.size() != 2 || !is_cell(o[0]) || !is_cell(o[1]) || o[0] == o[1])
        return "a crossing clue joins two different cells of A, B, C, D";
    p.equations.push_back(e);
    return "";
}

constexpr PuzzleLine kLines[] = {{"eq", read_eq}};

std::string incomplete(const Puzzle& p, int level) {
    return p.equations.empty() ? "the puzzle of level " + std::to_string(level) + " has no clues" : "";
}

// A B C D from 0000 up, each clue tested as soon as its last cell has a
// digit (a clue of no cell at once).
Solving solve_cross(const Puzzle& p) {
    Solving s;
    std::vector<std::string> names = {"A", "B", "C", "D"};
    std::vector<Compiled> eqs;
    for (const auto& e : p.equations) {
        eqs.push_back(compile(e.left, names, false));
        eqs.back().value = e.value;
        if (!eqs.back().knows_every_name()) {
            s.error = "a clue names a cell other than A, B, C, D";
            return s;
        }
    }
    std::vector<long long> v(4, 0);
    for (const auto& e : eqs)
        if (e.last_var < 0 && e.eval(v) != e.value) return s;
    auto go = [&](auto&& self, int i) -> void {
        if (i == 4) {
            if (s.count == 0)
                for (long long d : v) s.answer += static_cast<char>('0' + d);
            ++s.count;
            return;
        }
        for (long long d = 0; d <= 9 && s.count < 2; ++d) {
            v[static_cast<size_t>(i)] = d;
            bool ok = std::all_of(eqs.begin(), eqs.end(),
                                  [&](const Compiled& e) { return e.last_var != i || e.eval(v) == e.value; });
            if (ok) self(self, i + 1);
        }
    };
    go(go, 0);
    return s;
}

// The four cells on the left, the clues on the right.
void lay_out(const Puzzle& p, std::vector<PictureItem>& items) {
    items.push_back(picture_text(180, kAskY + 2, kAskSize, kLabel, "Tiap kotak: angka 0 - 9"));
    const char* cells[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        int x = 62 + 62 * (i % 2), y = 98 + 62 * (i / 2);
        items.push_back(picture_emoji(x, y, 56, "\xF0\x9F\x9F\xA8"));  // 🟨
        items.push_back(picture_text(x, y, 30, kCell, cells[i]));
    }
    items.push_back(picture_text(93, 214, kAskSize, kLabel, "Jawab: A B C D"));
    const int rows = static_cast<int>(p.equations.size());
    const int row_h = std::min(40, 180 / std::max(rows, 1));
    const int top = 130 - row_h * rows / 2;
    for (int r = 0; r < rows; ++r) {
        const auto& e = p.equations[static_cast<size_t>(r)];
        std::string line;
        for (const auto& t : drawn_tokens(e.left)) line += t + " ";
        line += "= " + std::to_string(e.value);
        items.push_back(picture_text(265, top + row_h * r + row_h / 2, 24, kInk, line));
    }
}

std::string answer_form(int level, const std::string& a) {
    if (a.size() != 4 || !all_digits(a)) return "a crossing's answer is four digits, not " + quoted(a);
    if (level == kZeroFirstLevel && a[0] != '0') return "level " + std::to_string(level) + "'s answer begins with 0";
    return "";
}
}  // namespace

extern const PuzzleKindDef kCrossPuzzle = {"cross",     "crossing", LevelKind::Crossing, kLines, incomplete,
                                           solve_cross, lay_out,    answer_form,         true};
