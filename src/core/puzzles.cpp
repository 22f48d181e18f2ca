/*
 * Turns the puzzle text into Puzzle values, counts the solutions of a puzzle, and lays one out as
 * a picture. parse_puzzles checks the form of each line and fills the list; solve and
 * puzzle_picture then each work from a Puzzle alone, in either order. The sum and cross solvers
 * compile their expressions to variable indexes and search depth-first, while the lock solver
 * walks through codes. A search stops at its second solution, so a count of 0 means none, 1
 * exactly one, and 2 more than one. Nothing is kept between calls.
 */
#include "core/puzzles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
const std::string kTimes = "\xC3\x97";  // ×
const std::string kMinusSign = "-";  // drawn as typed, in the text font

// Digits only, so a sign is refused and no number in the text can be negative. The limit of six
// digits keeps std::stoi and std::stoll from overflowing on what passes here.
bool is_number(const std::string& s) {
    return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool is_cell(const std::string& s) { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'D'; }

// A compiled expression: each operand is a variable index or a constant.
struct Compiled {
    // var and constant run in step, one entry for each operand, and ops[i] stands between operands
    // i and i + 1. A name that compile may not add gets -2 here, which the solvers look for before
    // they evaluate.
    std::vector<int> var;  // -1: constant
    std::vector<long long> constant;
    std::vector<char> ops;
    // Stays -1 for an expression of numbers alone. The searches use it to tell when an equation
    // has all its values and can be tested.
    int last_var = -1;  // the highest variable index it uses
    long long value = 0;

    // Products bind before sums, in one pass: term gathers a product, and pending holds the sign
    // it will be added with. For 2 + 3 × 4, the 2 is added at once, term goes from 3 to 12, and
    // the sum ends at 14.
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
        // Counts i within the current product and starts again at each + or -. A × B + A passes
        // for A, since each term has it once; A × A fails.
        int in_term = 0;
        for (size_t k = 0; k < var.size(); ++k) {
            if (k > 0 && ops[k - 1] != '*') in_term = 0;
            if (var[k] == i && ++in_term > 1) return false;
        }
        return true;
    }
};

// names is shared by all equations of a puzzle, so an index is the place of a name's first
// appearance, and that is also the order the search fills in values. With add_names false the list
// stays as it is and an unknown name is marked -2.
Compiled compile(const Expression& e, std::vector<std::string>& names, bool add_names) {
    Compiled c;
    c.ops = e.ops;
    for (const auto& o : e.operands) {
        if (is_number(o)) {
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
        // A filler that keeps constant in step with var; eval reads it only for a negative index.
        c.constant.push_back(0);
        c.last_var = std::max(c.last_var, index);
    }
    return c;
}

// Counts assignments of whole numbers from 0 to kSumMaxValue to the pictures, not distinct
// answers: two assignments that give the question the same value still count as two. A malformed
// puzzle comes back with error set and a count of 0.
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
    // Compiled after the equations and without adding names, so a picture found only in the
    // question shows up as -2 instead of becoming an unknown that nothing limits.
    Compiled ask = compile(p.ask, names, false);
    if (std::find(ask.var.begin(), ask.var.end(), -2) != ask.var.end()) {
        s.error = "the question has a picture that no equation gives";
        return s;
    }
    const int n = static_cast<int>(names.size());
    std::vector<long long> v(static_cast<size_t>(n), 0);
    // The search tests an equation at its last picture, so one of numbers alone would never be
    // tested there. 2 + 2 = 5 ends the solving here with a count of 0.
    for (const auto& e : eqs)
        if (e.last_var < 0 && e.eval(v) != e.value) return s;  // no solution at all
    // An equation that ends at picture i and holds it in no product with
    // itself leaves it at most one value once the earlier pictures have theirs
    // (or every value, when i drops out): the search tries that one alone.
    std::vector<const Compiled*> pins(static_cast<size_t>(n), nullptr);
    // The first fitting equation is kept for each picture. Others that end at the same picture are
    // not lost, as the search still tests them against the value tried.
    for (const auto& e : eqs)
        if (e.last_var >= 0 && !pins[static_cast<size_t>(e.last_var)] && e.affine_in(e.last_var))
            pins[static_cast<size_t>(e.last_var)] = &e;
    // Depth-first over the pictures in order of appearance; each equation is
    // tested as soon as its last picture has a value.
    auto go = [&](auto&& self, int i) -> void {
        // Two solutions already prove that the puzzle is not unique, so the rest of the search is
        // skipped. The answer stays that of the first one found.
        if (s.count >= 2) return;
        if (i == n) {
            if (s.count == 0) s.answer = std::to_string(ask.eval(v));
            ++s.count;
            return;
        }
        long long from = 0, to = kSumMaxValue;
        // With the earlier pictures set, the equation is a * x + b, so trying x = 0 gives b and x
        // = 1 gives a + b. For 🍎 + 🍎 + 3 = 13, b is 3 and a is 2, the rest is 10, and the only
        // candidate is 5.
        if (const Compiled* pin = pins[static_cast<size_t>(i)]) {
            v[static_cast<size_t>(i)] = 0;
            long long b = pin->eval(v);
            v[static_cast<size_t>(i)] = 1;
            long long a = pin->eval(v) - b;
            // The picture cancels out, as in 🍎 - 🍎 + 2. Either the equation already fails and this
            // branch is dead, or it holds for every value and the full range stays open.
            if (a == 0) {
                if (b != pin->value) return;
            } else {
                long long rest = pin->value - b;
                // No whole number fits, as when 2 * x must be 7.
                if (rest % a != 0) return;
                from = to = rest / a;
            }
        }
        // The bounds also throw out a pinned value that is negative or above the maximum: from and
        // to are then equal but out of range, so the loop does not run.
        for (long long x = std::max(from, 0LL); x <= std::min(to, static_cast<long long>(kSumMaxValue)) && s.count < 2;
             ++x) {
            v[static_cast<size_t>(i)] = x;
            bool ok = true;
            // The pinned value goes through the same test as any other, because several equations
            // may end at this picture and only one of them gave the pin.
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
    // Counts the symbols the two have in common wherever they stand, taking each different symbol
    // of the guess once. For guess 112 and code 121, 1 gives two and 2 gives one, so common is 3;
    // one is in place, which leaves two misplaced.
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
    // score and places_fit read positions 0 to 2 without checking, so a guess of another length
    // has to be turned away first.
    for (const auto& clue : p.clues)
        if (clue.guess.size() != 3) {
            s.error = "a guess that is not three symbols";
            return s;
        }
    // The first guess settles the alphabet for the whole lock; parse_puzzles makes sure the other
    // guesses are of the same sort.
    const bool digits = p.clues[0].guess[0] >= '0' && p.clues[0].guess[0] <= '9';
    // The code itself may repeat a symbol, though parsed guesses may not, which makes 1000
    // possible codes of digits and 17576 of letters.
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
            // Too many in place already, or too few even if all the open places match. With guess
            // 123 and two in place, a code starting 56 fails: none match and only one place is
            // left.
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
                // places_fit only rules out beginnings that cannot work, so a full code is still
                // scored exactly against each clue.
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
    // The four names are given beforehand, so A is always index 0 and D index 3 even when no clue
    // mentions them, and the answer reads in cell order.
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
        // Cells are free to share a digit; only the clues limit them. A cell that no clue mentions
        // takes all ten digits, so it leaves the puzzle with more than one solution if it has any.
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

// Tokens are parted by white space alone, so an expression needs spaces around its operators:
// "A+B" is one word.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string x;
    while (in >> x) w.push_back(x);
    return w;
}

// Reads "OPERAND op OPERAND op ..." from w[from, to).
bool read_expression(const std::vector<std::string>& w, size_t from, size_t to, Expression& e, std::string& why) {
    // Operands and operators alternate and both ends are operands, so the count of words must be
    // odd. The test for an empty range comes first because the subtraction is unsigned.
    if (from >= to || (to - from) % 2 == 0) {
        why = "expected operands joined by + - ×";
        return false;
    }
    for (size_t i = from; i < to; ++i) {
        if ((i - from) % 2 == 0) {
            const std::string& o = w[i];
            if (o == "+" || o == "-" || o == kTimes || o == "=" || o == "?") {
                why = "expected an operand, found '" + o + "'";
                return false;
            }
            e.operands.push_back(o);
        } else {
            const std::string& o = w[i];
            if (o == "+") e.ops.push_back('+');
            else if (o == "-") e.ops.push_back('-');
            else if (o == kTimes) e.ops.push_back('*');
            else {
                why = "expected + - or ×, found '" + o + "'";
                return false;
            }
        }
    }
    return true;
}

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx. The sign
// × takes two bytes but counts as one, so its width comes out right.
size_t codepoints(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr std::uint32_t kInk = 0x1F2D3D, kOperator = 0x5D6D7E, kQuestion = 0xB03A2E, kLabel = 0x7D3C98, kCell = 0x1F618D;

PictureItem emoji(int x, int y, int size, const std::string& e) {
    return {PictureItem::Kind::Emoji, e, x, y, size, 0};
}
PictureItem text(int x, int y, int size, std::uint32_t colour, const std::string& t) {
    return {PictureItem::Kind::Text, t, x, y, size, colour};
}

// One row of a picture sum, centred, shrunk to fit the box's width.
void sum_row(std::vector<PictureItem>& out, const std::vector<std::string>& tokens, int y, int size) {
    // A first byte of 0xE0 or more starts a UTF-8 sequence of three or four bytes, which is taken
    // for an emoji. The sign × starts with 0xC3 and so is measured and drawn as text. Tokens must
    // not be empty.
    auto is_emoji = [](const std::string& t) { return static_cast<unsigned char>(t[0]) >= 0xE0; };
    auto width = [&](const std::string& t, double s) { return is_emoji(t) ? s : 0.6 * s * 0.8 * static_cast<double>(codepoints(t)); };
    double s = size, total = 0;
    // Emoji are s wide, text is drawn at 0.8 s with 0.6 of that for each character, and gaps are s
    // / 4. At 44, 🍎 + 🍎 = 10 comes to about 216 and fits. Shrinking ends at 12 or below, even if
    // the row is still too wide.
    for (;; s -= 2) {
        total = 0;
        for (const auto& t : tokens) total += width(t, s);
        total += s * 0.25 * static_cast<double>(tokens.size() - 1);
        if (total <= 340 || s <= 12) break;
    }
    double x = 180 - total / 2;
    for (const auto& t : tokens) {
        double w = width(t, s);
        // Items are placed by their centre, while x keeps the left edge as a fraction, so rounding
        // does not add up along the row.
        int cx = static_cast<int>(std::lround(x + w / 2));
        if (is_emoji(t)) out.push_back(emoji(cx, y, static_cast<int>(s), t));
        else {
            std::uint32_t colour = t == "?" ? kQuestion : is_number(t) ? kInk : kOperator;
            out.push_back(text(cx, y, static_cast<int>(std::lround(s * 0.8)), colour, t));
        }
        x += w + s * 0.25;
    }
}

// The reverse of read_expression: '*' becomes the × sign again, and ops[i - 1] goes before operand
// i.
std::vector<std::string> tokens_of(const Expression& e) {
    std::vector<std::string> t;
    for (size_t i = 0; i < e.operands.size(); ++i) {
        if (i > 0) t.push_back(e.ops[i - 1] == '*' ? kTimes : e.ops[i - 1] == '-' ? kMinusSign : "+");
        t.push_back(e.operands[i]);
    }
    return t;
}

std::string spaced(const std::string& code) {
    std::string s;
    for (char c : code) {
        if (!s.empty()) s += ' ';
        s += c;
    }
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

// A small state machine: a head line opens a puzzle and the lines after it add to that one until
// the next head. Puzzles are appended to out, which keeps what was read so far when a line fails.
bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    Puzzle* cur = nullptr;
    auto fail = [&](const std::string& why) {
        error = "puzzles.txt line " + std::to_string(n) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& head = w[0];
        if (head == "sum" || head == "lock" || head == "cross") {
            if (w.size() != 2 || !is_number(w[1]) || w[1].size() > 3) return fail("expected '" + head + " LEVEL'");
            Puzzle p;
            p.kind = head == "sum" ? Puzzle::Kind::Sum : head == "lock" ? Puzzle::Kind::Lock : Puzzle::Kind::Cross;
            out.emplace_back(std::stoi(w[1]), p);
            // Growing the vector may move its puzzles, so the pointer is taken afresh after each
            // append; nothing else in the loop adds to out.
            cur = &out.back().second;
            continue;
        }
        if (!cur) return fail("a line before the first puzzle");
        std::string why;
        if (head == "eq" && cur->kind != Puzzle::Kind::Lock) {
            // The shortest form, "eq X = 5", has four words. The size is tested first because the
            // next test reads the word before the last.
            if (w.size() < 4 || w[w.size() - 2] != "=" || !is_number(w.back())) return fail("expected 'eq EXPRESSION = NUMBER'");
            Equation e;
            if (!read_expression(w, 1, w.size() - 2, e.left, why)) return fail(why);
            e.value = std::stoll(w.back());
            if (cur->kind == Puzzle::Kind::Cross) {
                if (e.left.operands.size() != 2 || !is_cell(e.left.operands[0]) || !is_cell(e.left.operands[1]) ||
                    e.left.operands[0] == e.left.operands[1])
                    return fail("a crossing clue joins two different cells of A, B, C, D");
            } else if (std::any_of(e.left.operands.begin(), e.left.operands.end(), is_cell)) {
                return fail("a picture sum uses pictures, not cells");
            }
            cur->equations.push_back(e);
        } else if (head == "ask" && cur->kind == Puzzle::Kind::Sum) {
            if (!cur->ask.operands.empty()) return fail("a second 'ask' line");
            if (!read_expression(w, 1, w.size(), cur->ask, why)) return fail(why);
        } else if (head == "clue" && cur->kind == Puzzle::Kind::Lock) {
            if (w.size() != 4 || w[1].size() != 3 || !is_number(w[2]) || !is_number(w[3]) || w[2].size() > 1 || w[3].size() > 1)
                return fail("expected 'clue GUESS IN_PLACE MISPLACED' with a guess of three symbols");
            LockClue c{w[1], std::stoi(w[2]), std::stoi(w[3])};
            bool digits = std::all_of(c.guess.begin(), c.guess.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
            bool letters = std::all_of(c.guess.begin(), c.guess.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
            if (!digits && !letters) return fail("a guess is three digits or three capital letters");
            // In ASCII the digits come before the capital letters, so comparing one symbol with
            // '9' tells which sort the first guess was.
            if (!cur->clues.empty() && digits != (cur->clues[0].guess[0] <= '9'))
                return fail("a padlock's guesses are all digits or all letters");
            if (c.guess[0] == c.guess[1] || c.guess[0] == c.guess[2] || c.guess[1] == c.guess[2])
                return fail("a guess repeats a symbol");
            // Three in place would be the code itself. Two in place and one misplaced cannot
            // happen, since the third symbol has only its own place left to stand in.
            if (c.in_place + c.misplaced > 3 || c.in_place == 3 || (c.in_place == 2 && c.misplaced == 1))
                return fail("a score that no code can give");
            cur->clues.push_back(c);
        } else {
            return fail("unknown line '" + head + "' here");
        }
    }
    // Whether a puzzle has all it needs is known only once the text has ended, so these errors
    // name the level instead of a line.
    for (const auto& [level, p] : out) {
        if (p.kind == Puzzle::Kind::Sum && (p.equations.empty() || p.ask.operands.empty())) {
            error = "puzzles.txt: the picture sum of level " + std::to_string(level) + " needs 'eq' lines and an 'ask' line";
            return false;
        }
        if ((p.kind == Puzzle::Kind::Cross && p.equations.empty()) || (p.kind == Puzzle::Kind::Lock && p.clues.empty())) {
            error = "puzzles.txt: the puzzle of level " + std::to_string(level) + " has no clues";
            return false;
        }
    }
    return true;
}

// Gives exactly two lines in every case, which puzzle_picture counts on. The two scores may add up
// to 3 at most, the last entry of counts; parse_puzzles holds clues to that.
std::vector<std::string> lock_clue_lines(const LockClue& c) {
    const std::string kind = c.guess[0] <= '9' ? "angka" : "huruf";
    static const char* counts[] = {"", "Satu", "Dua", "Tiga"};
    int right = c.in_place + c.misplaced;
    if (right == 0) return {"Tidak ada", "yang benar"};
    std::string first = std::string(counts[right]) + " " + kind + " benar";
    if (c.misplaced == 0) return {first, "dan tepat posisinya"};
    if (c.in_place == 0) return {first, "tetapi salah posisi"};
    // Both scores are above 0 here, and the parser refuses 2 with 1, so exactly one symbol is in
    // place and the fixed "satu" fits. Scores 1 and 2 give "Tiga angka benar," for a guess of
    // digits.
    return {first + ",", "satu tepat posisinya"};
}

Picture puzzle_picture(const Puzzle& p) {
    std::vector<PictureItem> items;
    if (p.kind == Puzzle::Kind::Sum) {
        // The extra row is for the question, which stands below the equations.
        const int rows = static_cast<int>(p.equations.size()) + 1;
        const int row_h = (kPictureHeight - 16) / rows;
        const int size = std::min(44, row_h * 3 / 4);
        for (int r = 0; r < rows; ++r) {
            bool asking = r == rows - 1;
            auto t = tokens_of(asking ? p.ask : p.equations[static_cast<size_t>(r)].left);
            t.push_back("=");
            // asking is tested first because the last row has no equation: its index is one past
            // the end.
            t.push_back(asking ? "?" : std::to_string(p.equations[static_cast<size_t>(r)].value));
            sum_row(items, t, 8 + row_h * r + row_h / 2, size);
        }
    } else if (p.kind == Puzzle::Kind::Lock) {
        const int rows = static_cast<int>(p.clues.size());
        // At least one row is assumed so that a lock without clues does not divide by zero. Few
        // clues get 48 each and are centred as a block; more of them share the height.
        const int row_h = std::min(48, (kPictureHeight - 8) / std::max(rows, 1));
        const int top = (kPictureHeight - row_h * rows) / 2;
        items.push_back(emoji(336, 22, 30, "\xF0\x9F\x94\x92"));  // 🔒
        for (int r = 0; r < rows; ++r) {
            const auto& c = p.clues[static_cast<size_t>(r)];
            int y = top + row_h * r + row_h / 2;
            items.push_back(text(62, y, 28, kInk, spaced(c.guess)));
            auto lines = lock_clue_lines(c);
            items.push_back(text(220, y - 9, 15, kLabel, lines[0]));
            items.push_back(text(220, y + 9, 15, kLabel, lines[1]));
        }
    } else if (p.kind == Puzzle::Kind::Cross) {
        const char* cells[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            // Row by row, A and B above C and D: C has i = 2 and lands at x 62, y 150. The
            // captions below use x 93, midway between the two columns.
            int x = 62 + 62 * (i % 2), y = 88 + 62 * (i / 2);
            items.push_back(emoji(x, y, 56, "\xF0\x9F\x9F\xA8"));  // 🟨
            items.push_back(text(x, y, 30, kCell, cells[i]));
        }
        items.push_back(text(93, 190, 16, kLabel, "angka 0 - 9"));
        items.push_back(text(93, 214, 16, kLabel, "jawab: A B C D"));
        const int rows = static_cast<int>(p.equations.size());
        const int row_h = std::min(40, 200 / std::max(rows, 1));
        // Centres the clues on y 120. Four clues take 40 each and start at 40, with centres at 60,
        // 100, 140 and 180; six take 33 each and start at 21.
        const int top = 120 - row_h * rows / 2;
        for (int r = 0; r < rows; ++r) {
            const auto& e = p.equations[static_cast<size_t>(r)];
            std::string line;
            for (const auto& t : tokens_of(e.left)) line += t + " ";
            line += "= " + std::to_string(e.value);
            items.push_back(text(265, top + row_h * r + row_h / 2, 24, kInk, line));
        }
    }
    Picture pic;
    // The picture has a single frame, and a puzzle of no known kind gives an empty one.
    pic.frames.push_back(std::move(items));
    return pic;
}
