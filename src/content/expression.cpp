/*
 * Reads the words of a clue into operands and operators, then compiles them so that each name
 * becomes an index into a shared list. read_equation checks the closing "= NUMBER" and passes the
 * words between to read_expression. A solver gives compile the same names for each clue, so one
 * index means one unknown throughout.
 */
#include "content/expression.h"

#include <algorithm>

#include "content/emoji_font.h"
#include "content/fault.h"

namespace {
bool is_operator(const std::string& o) { return o == "+" || o == "-" || o == kTimesSign; }
}  // namespace

std::string read_expression(const Words& w, size_t from, size_t to, Expression& e) {
    // Operands and operators alternate, so the count is odd: A × B is three words.
    if (from >= to || (to - from) % 2 == 0) return "expected operands joined by + - ×";
    for (size_t i = from; i < to; ++i) {
        const std::string& o = w[i];
        if ((i - from) % 2 == 1) {
            if (!is_operator(o)) return "expected + - or ×, found " + quoted(o);
            e.ops.push_back(o == kTimesSign ? '*' : o[0]);
            continue;
        }
        if (is_operator(o) || o == "=" || o == "?") return "expected an operand, found " + quoted(o);
        // The picture draws an operand from U+0800 up with the emoji font.
        if (static_cast<unsigned char>(o[0]) >= 0xE0)
            if (std::string fault = emoji_fault(o); !fault.empty()) return fault;
        e.operands.push_back(o);
    }
    return "";
}

std::string read_equation(const Words& w, Equation& e) {
    if (w.size() < 4 || w[w.size() - 2] != "=" || !is_puzzle_number(w.back()))
        return "expected 'eq EXPRESSION = NUMBER'";
    if (std::string why = read_expression(w, 1, w.size() - 2, e.left); !why.empty()) return why;
    e.value = std::stoll(w.back());
    return "";
}

// Counts how often unknown i occurs within one product; + or - starts a new count. A + A passes, A
// × A does not.
bool Compiled::affine_in(int i) const {
    int in_term = 0;
    for (size_t k = 0; k < var.size(); ++k) {
        if (k > 0 && ops[k - 1] != '*') in_term = 0;
        if (var[k] == i && ++in_term > 1) return false;
    }
    return true;
}

bool Compiled::knows_every_name() const { return std::find(var.begin(), var.end(), -2) == var.end(); }

Compiled compile(const Expression& e, std::vector<std::string>& names, bool add_names) {
    Compiled c;
    c.ops = e.ops;
    for (const auto& o : e.operands) {
        if (is_puzzle_number(o)) {
            c.var.push_back(-1);
            c.constant.push_back(std::stoll(o));
            continue;
        }
        auto it = std::find(names.begin(), names.end(), o);
        // Taken before push_back, which may invalidate the iterator; for an added name it is
        // already the new last index.
        int index = static_cast<int>(it - names.begin());
        if (it == names.end()) {
            // -2 marks an unknown name for knows_every_name, apart from the -1 of a number.
            if (!add_names)
                index = -2;
            else
                names.push_back(o);
        }
        c.var.push_back(index);
        c.constant.push_back(0);
        // The highest index used: once that unknown has a value, the whole expression can be
        // evaluated.
        c.last_var = std::max(c.last_var, index);
    }
    return c;
}
