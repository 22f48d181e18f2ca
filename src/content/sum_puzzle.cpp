// The picture sums: equations of pictures, each a whole number from 0 to
// kSumMaxValue, and a question whose value is the answer.
//     sum LEVEL
//     eq 🍎 + 🍎 + 🍌 = 14
//     ask 🍌 × 🍎
#include <algorithm>
#include <cmath>

#include "content/expression.h"
#include "content/fields.h"
#include "content/puzzle_kinds.h"
#include "content/puzzle_picture.h"
#include "engine/text.h"

namespace {
// The sums whose answer is two digits; the others' is three.
constexpr int kTwoDigitLevels[] = {98, 106};

std::string read_eq(const Words& w, Puzzle& p) {
    Equation e;
    if (std::string why = read_equation(w, e); !why.empty()) return why;
    if (std::any_of(e.left.operands.begin(), e.left.operands.end(), is_cell))
        return "a picture sum uses pictures, not cells";
    p.equations.push_back(e);
    return "";
}

std::string read_ask(const Words& w, Puzzle& p) {
    if (!p.ask.operands.empty()) return "a second 'ask' line";
    return read_expression(w, 1, w.size(), p.ask);
}

constexpr PuzzleLine kLines[] = {{"eq", read_eq}, {"ask", read_ask}};

std::string incomplete(const Puzzle& p, int level) {
    if (!p.equations.empty() && !p.ask.operands.empty()) return "";
    return "the picture sum of level " + std::to_string(level) + " needs 'eq' lines and an 'ask' line";
}

// Depth-first over the pictures in order of appearance; each equation is
// tested as soon as its last picture has a value.
struct SumSearch {
    std::vector<Compiled> eqs;
    Compiled ask;
    // pins[i]: an equation that ends at picture i and holds it in no product
    // with itself, so it leaves i at most one value once the earlier pictures
    // have theirs (or every value, when i drops out).
    std::vector<const Compiled*> pins;
    std::vector<long long> v;
    Solving s;

    // Compiles the puzzle: what keeps it from being solved, or empty.
    std::string compile_puzzle(const Puzzle& p) {
        std::vector<std::string> names;
        for (const auto& e : p.equations) {
            size_t before = names.size();
            eqs.push_back(compile(e.left, names, true));
            eqs.back().value = e.value;
            // Bounds the search: every equation brings at most two new pictures.
            if (names.size() - before > 2) return "an equation brings more than two new pictures";
        }
        ask = compile(p.ask, names, false);
        if (!ask.knows_every_name()) return "the question has a picture that no equation gives";
        v.assign(names.size(), 0);
        pins.assign(names.size(), nullptr);
        for (const auto& e : eqs)
            if (e.last_var >= 0 && !pins[static_cast<size_t>(e.last_var)] && e.affine_in(e.last_var))
                pins[static_cast<size_t>(e.last_var)] = &e;
        return "";
    }

    // The values picture i may take, from its pin: false when none.
    bool range(int i, long long& from, long long& to) {
        from = 0;
        to = kSumMaxValue;
        const Compiled* pin = pins[static_cast<size_t>(i)];
        if (!pin) return true;
        v[static_cast<size_t>(i)] = 0;
        const long long b = pin->eval(v);
        v[static_cast<size_t>(i)] = 1;
        const long long a = pin->eval(v) - b;
        if (a == 0) return b == pin->value;
        const long long rest = pin->value - b;
        if (rest % a != 0) return false;
        from = to = rest / a;
        return true;
    }

    bool ending_at_hold(int i) const {
        return std::all_of(eqs.begin(), eqs.end(),
                           [&](const Compiled& e) { return e.last_var != i || e.eval(v) == e.value; });
    }

    void search(int i) {
        if (s.count >= 2) return;
        if (i == static_cast<int>(v.size())) {
            if (s.count == 0) s.answer = std::to_string(ask.eval(v));
            ++s.count;
            return;
        }
        long long from = 0, to = 0;
        if (!range(i, from, to)) return;
        for (long long x = std::max(from, 0LL); x <= std::min(to, static_cast<long long>(kSumMaxValue)) && s.count < 2;
             ++x) {
            v[static_cast<size_t>(i)] = x;
            if (ending_at_hold(i)) search(i + 1);
        }
    }
};

Solving solve_sum(const Puzzle& p) {
    SumSearch search;
    search.s.error = search.compile_puzzle(p);
    if (!search.s.error.empty()) return search.s;
    for (const auto& e : search.eqs)
        if (e.last_var < 0 && e.eval(search.v) != e.value) return search.s;  // no solution at all
    search.search(0);
    return search.s;
}

// One row of a picture sum, centred, shrunk to fit the box's width.
void sum_row(std::vector<PictureItem>& out, const std::vector<std::string>& tokens, int y, int size) {
    // Signs and numbers are text; the pictures between them are emoji.
    auto is_emoji = [](const std::string& t) {
        return !is_puzzle_number(t) && t != "+" && t != kMinusSign && t != kTimesSign && t != "=" && t != "?";
    };
    auto width = [&](const std::string& t, double s) {
        return is_emoji(t) ? s : 0.6 * s * 0.8 * static_cast<double>(codepoints(t));
    };
    double s = size, total = 0;
    for (;; s -= 2) {
        total = 0;
        for (const auto& t : tokens) total += width(t, s);
        total += s * 0.25 * static_cast<double>(tokens.size() - 1);
        if (total <= 340 || s <= 12) break;
    }
    double x = 180 - total / 2;
    for (const auto& t : tokens) {
        double w = width(t, s);
        int cx = static_cast<int>(std::lround(x + w / 2));
        if (is_emoji(t))
            out.push_back(picture_emoji(cx, y, static_cast<int>(s), t));
        else {
            std::uint32_t colour = t == "?" ? kQuestion : is_puzzle_number(t) ? kInk : kOperator;
            out.push_back(picture_text(cx, y, static_cast<int>(std::lround(s * 0.8)), colour, t));
        }
        x += w + s * 0.25;
    }
}

// Each line as written, then the question with "= ?".
void lay_out(const Puzzle& p, std::vector<PictureItem>& items) {
    items.push_back(picture_text(180, kAskY, kAskSize, kLabel, "Hitung nilai tanda tanya"));
    const int rows = static_cast<int>(p.equations.size()) + 1;
    const int top = 28;
    const int row_h = (kPictureHeight - top - 4) / rows;
    const int size = std::min(44, row_h * 3 / 4);
    for (int r = 0; r < rows; ++r) {
        bool asking = r == rows - 1;
        auto t = drawn_tokens(asking ? p.ask : p.equations[static_cast<size_t>(r)].left);
        t.push_back("=");
        t.push_back(asking ? "?" : std::to_string(p.equations[static_cast<size_t>(r)].value));
        sum_row(items, t, top + row_h * r + row_h / 2, size);
    }
}

std::string answer_form(int level, const std::string& a) {
    const bool two =
        std::find(std::begin(kTwoDigitLevels), std::end(kTwoDigitLevels), level) != std::end(kTwoDigitLevels);
    const size_t len = two ? 2 : 3;
    if (a.size() != len || !all_digits(a))
        return "a picture sum's answer here is " + std::to_string(len) + " digits, not '" + a + "'";
    return "";
}
}  // namespace

extern const PuzzleKindDef kSumPuzzle = {"sum",     "picture sum", LevelKind::PictureSum, kLines, incomplete,
                                         solve_sum, lay_out,       answer_form,           false};
