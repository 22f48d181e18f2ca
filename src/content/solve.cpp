#include "content/solve.h"

#include <algorithm>

namespace {
// A compiled expression: each operand is a variable index or a constant.
struct Compiled {
    std::vector<int> var;  // -1: constant
    std::vector<long long> constant;
    std::vector<char> ops;
    int last_var = -1;  // the highest variable index it uses
    long long value = 0;

    long long eval(const std::vector<long long>& v) const {
        long long sum = 0, term = 0;
        char pending = '+';
        for (size_t i = 0; i < var.size(); ++i) {
            long long x = var[i] < 0 ? constant[i] : v[static_cast<size_t>(var[i])];
            term = i == 0 || ops[i - 1] != '*' ? x : term * x;
            bool term_ends = i + 1 == var.size() || ops[i] != '*';
            if (term_ends) {
                sum = pending == '+' ? sum + term : sum - term;
                if (i + 1 < var.size()) pending = ops[i];
            }
        }
        return sum;
    }

    // True when each product term holds variable i at most once: the value is
    // then a * v[i] + b for the other variables as they stand.
    bool affine_in(int i) const {
        int in_term = 0;
        for (size_t k = 0; k < var.size(); ++k) {
            if (k > 0 && ops[k - 1] != '*') in_term = 0;
            if (var[k] == i && ++in_term > 1) return false;
        }
        return true;
    }
};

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
        int index = static_cast<int>(it - names.begin());
        if (it == names.end()) {
            if (!add_names) index = -2;
            else names.push_back(o);
        }
        c.var.push_back(index);
        c.constant.push_back(0);
        c.last_var = std::max(c.last_var, index);
    }
    return c;
}

Solving solve_sum(const Puzzle& p) {
    Solving s;
    std::vector<std::string> names;
    std::vector<Compiled> eqs;
    for (const auto& e : p.equations) {
        size_t before = names.size();
        eqs.push_back(compile(e.left, names, true));
        eqs.back().value = e.value;
        // Bounds the search: every equation brings at most two new pictures.
        if (names.size() - before > 2) {
            s.error = "an equation brings more than two new pictures";
            return s;
        }
    }
    Compiled ask = compile(p.ask, names, false);
    if (std::find(ask.var.begin(), ask.var.end(), -2) != ask.var.end()) {
        s.error = "the question has a picture that no equation gives";
        return s;
    }
    const int n = static_cast<int>(names.size());
    std::vector<long long> v(static_cast<size_t>(n), 0);
    for (const auto& e : eqs)
        if (e.last_var < 0 && e.eval(v) != e.value) return s;  // no solution at all
    // An equation that ends at picture i and holds it in no product with
    // itself leaves it at most one value once the earlier pictures have theirs
    // (or every value, when i drops out): the search tries that one alone.
    std::vector<const Compiled*> pins(static_cast<size_t>(n), nullptr);
    for (const auto& e : eqs)
        if (e.last_var >= 0 && !pins[static_cast<size_t>(e.last_var)] && e.affine_in(e.last_var))
            pins[static_cast<size_t>(e.last_var)] = &e;
    // Depth-first over the pictures in order of appearance; each equation is
    // tested as soon as its last picture has a value.
    auto go = [&](auto&& self, int i) -> void {
        if (s.count >= 2) return;
        if (i == n) {
            if (s.count == 0) s.answer = std::to_string(ask.eval(v));
            ++s.count;
            return;
        }
        long long from = 0, to = kSumMaxValue;
        if (const Compiled* pin = pins[static_cast<size_t>(i)]) {
            v[static_cast<size_t>(i)] = 0;
            long long b = pin->eval(v);
            v[static_cast<size_t>(i)] = 1;
            long long a = pin->eval(v) - b;
            if (a == 0) {
                if (b != pin->value) return;
            } else {
                long long rest = pin->value - b;
                if (rest % a != 0) return;
                from = to = rest / a;
            }
        }
        for (long long x = std::max(from, 0LL); x <= std::min(to, static_cast<long long>(kSumMaxValue)) && s.count < 2;
             ++x) {
            v[static_cast<size_t>(i)] = x;
            bool ok = true;
            for (const auto& e : eqs)
                if (e.last_var == i && e.eval(v) != e.value) {
                    ok = false;
                    break;
                }
            if (ok) self(self, i + 1);
        }
    };
    go(go, 0);
    return s;
}

// Both are three symbols. Run for every code at each start: no allocation.
void score(const std::string& guess, const std::string& code, int& in_place, int& misplaced) {
    in_place = 0;
    int common = 0;
    for (size_t i = 0; i < 3; ++i) in_place += guess[i] == code[i];
    for (size_t i = 0; i < 3; ++i) {
        char ch = guess[i];
        if ((i > 0 && guess[0] == ch) || (i > 1 && guess[1] == ch)) continue;  // counted already
        int in_guess = (guess[0] == ch) + (guess[1] == ch) + (guess[2] == ch);
        int in_code = (code[0] == ch) + (code[1] == ch) + (code[2] == ch);
        common += std::min(in_guess, in_code);
    }
    misplaced = common - in_place;
}

Solving solve_lock(const Puzzle& p) {
    Solving s;
    if (p.clues.empty()) {
        s.error = "a padlock without clues";
        return s;
    }
    for (const auto& clue : p.clues)
        if (clue.guess.size() != 3) {
            s.error = "a guess that is not three symbols";
            return s;
        }
    const bool digits = p.clues[0].guess[0] >= '0' && p.clues[0].guess[0] <= '9';
    const std::string alphabet = digits ? "0123456789" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string code(3, ' ');
    // The first `set` symbols can still give each clue its scores: each
    // symbol added raises the count in place, and the count of symbols in
    // common, by one at most.
    auto places_fit = [&](int set) {
        for (const auto& clue : p.clues) {
            int in = 0, common = 0;
            for (int k = 0; k < set; ++k) in += clue.guess[static_cast<size_t>(k)] == code[static_cast<size_t>(k)];
            for (size_t i = 0; i < 3; ++i) {
                char ch = clue.guess[i];
                if ((i > 0 && clue.guess[0] == ch) || (i > 1 && clue.guess[1] == ch)) continue;
                int in_guess = (clue.guess[0] == ch) + (clue.guess[1] == ch) + (clue.guess[2] == ch), in_code = 0;
                for (int k = 0; k < set; ++k) in_code += code[static_cast<size_t>(k)] == ch;
                common += std::min(in_guess, in_code);
            }
            int right = clue.in_place + clue.misplaced;
            if (in > clue.in_place || in + (3 - set) < clue.in_place) return false;
            if (common > right || common + (3 - set) < right) return false;
        }
        return true;
    };
    for (char a : alphabet) {
        code[0] = a;
        if (!places_fit(1)) continue;
        for (char b : alphabet) {
            code[1] = b;
            if (!places_fit(2)) continue;
            for (char c : alphabet) {
                code[2] = c;
                bool ok = true;
                for (const auto& clue : p.clues) {
                    int in = 0, mis = 0;
                    score(clue.guess, code, in, mis);
                    if (in != clue.in_place || mis != clue.misplaced) {
                        ok = false;
                        break;
                    }
                }
                if (!ok) continue;
                if (s.count == 0) s.answer = code;
                if (++s.count >= 2) return s;
            }
        }
    }
    return s;
}

Solving solve_cross(const Puzzle& p) {
    Solving s;
    std::vector<std::string> names = {"A", "B", "C", "D"};
    std::vector<Compiled> eqs;
    for (const auto& e : p.equations) {
        eqs.push_back(compile(e.left, names, false));
        eqs.back().value = e.value;
        if (std::find(eqs.back().var.begin(), eqs.back().var.end(), -2) != eqs.back().var.end()) {
            s.error = "a clue names a cell other than A, B, C, D";
            return s;
        }
    }
    // A B C D from 0000 up, each clue tested as soon as its last cell has a
    // digit (a clue of no cell at once).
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
}  // namespace

Solving solve(const Puzzle& p) {
    switch (p.kind) {
        case Puzzle::Kind::Sum: return solve_sum(p);
        case Puzzle::Kind::Lock: return solve_lock(p);
        case Puzzle::Kind::Cross: return solve_cross(p);
        default: return Solving{0, {}, "no puzzle"};
    }
}
