#pragma once
// What the picture sums and the crossings share: their expressions, as read
// from puzzles.txt and as the solvers work them out.
#include <string>
#include <vector>

#include "content/puzzle.h"
#include "content/puzzle_kinds.h"

// Reads "OPERAND op OPERAND op ..." from w[from, to): what is wrong, or empty.
std::string read_expression(const Words& w, size_t from, size_t to, Expression& e);
// Reads "eq EXPRESSION = NUMBER": what is wrong, or empty.
std::string read_equation(const Words& w, Equation& e);

// A compiled expression: each operand is a variable index or a constant.
struct Compiled {
    std::vector<int> var;  // -1: constant; -2: a name not known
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
    bool affine_in(int i) const;
    bool knows_every_name() const;
};

// Numbers a name by its place in names; a name not there is added when
// add_names, else left unknown.
Compiled compile(const Expression& e, std::vector<std::string>& names, bool add_names);
