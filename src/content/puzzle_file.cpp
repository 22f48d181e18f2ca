#include "content/puzzle_file.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "content/emoji_font.h"
#include "content/puzzle_picture.h"
#include "engine/text.h"

namespace {
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string x;
    while (in >> x) w.push_back(x);
    return w;
}

// Reads "OPERAND op OPERAND op ..." from w[from, to).
bool read_expression(const std::vector<std::string>& w, size_t from, size_t to, Expression& e, std::string& why) {
    if (from >= to || (to - from) % 2 == 0) {
        why = "expected operands joined by + - ×";
        return false;
    }
    for (size_t i = from; i < to; ++i) {
        if ((i - from) % 2 == 0) {
            const std::string& o = w[i];
            if (o == "+" || o == "-" || o == kTimesSign || o == "=" || o == "?") {
                why = "expected an operand, found '" + o + "'";
                return false;
            }
            // The picture draws an operand from U+0800 up with the emoji font.
            if (static_cast<unsigned char>(o[0]) >= 0xE0) {
                if (std::string fault = emoji_fault(o); !fault.empty()) {
                    why = fault;
                    return false;
                }
            }
            e.operands.push_back(o);
        } else {
            const std::string& o = w[i];
            if (o == "+") e.ops.push_back('+');
            else if (o == "-") e.ops.push_back('-');
            else if (o == kTimesSign) e.ops.push_back('*');
            else {
                why = "expected + - or ×, found '" + o + "'";
                return false;
            }
        }
    }
    return true;
}
}  // namespace

bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error) {
    Puzzle* cur = nullptr;
    const bool read = each_line(text, [&](const std::string& line, int n) {
        auto fail = [&](const std::string& why) {
            error = "puzzles.txt line " + std::to_string(n) + ": " + why;
            return false;
        };
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') return true;
        const std::string& head = w[0];
        if (head == "sum" || head == "lock" || head == "cross") {
            if (w.size() != 2 || !is_puzzle_number(w[1]) || w[1].size() > 3) return fail("expected '" + head + " LEVEL'");
            Puzzle p;
            p.kind = head == "sum" ? Puzzle::Kind::Sum : head == "lock" ? Puzzle::Kind::Lock : Puzzle::Kind::Cross;
            out.emplace_back(std::stoi(w[1]), p);
            cur = &out.back().second;
            return true;
        }
        if (!cur) return fail("a line before the first puzzle");
        std::string why;
        if (head == "eq" && cur->kind != Puzzle::Kind::Lock) {
            if (w.size() < 4 || w[w.size() - 2] != "=" || !is_puzzle_number(w.back())) return fail("expected 'eq EXPRESSION = NUMBER'");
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
            if (w.size() != 4 || w[1].size() != 3 || !is_puzzle_number(w[2]) || !is_puzzle_number(w[3]) || w[2].size() > 1 || w[3].size() > 1)
                return fail("expected 'clue GUESS IN_PLACE MISPLACED' with a guess of three symbols");
            LockClue c{w[1], std::stoi(w[2]), std::stoi(w[3])};
            bool digits = std::all_of(c.guess.begin(), c.guess.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
            bool letters = std::all_of(c.guess.begin(), c.guess.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
            if (!digits && !letters) return fail("a guess is three digits or three capital letters");
            if (!cur->clues.empty() && digits != (cur->clues[0].guess[0] <= '9'))
                return fail("a padlock's guesses are all digits or all letters");
            if (c.guess[0] == c.guess[1] || c.guess[0] == c.guess[2] || c.guess[1] == c.guess[2])
                return fail("a guess repeats a symbol");
            if (c.in_place + c.misplaced > 3 || c.in_place == 3 || (c.in_place == 2 && c.misplaced == 1))
                return fail("a score that no code can give");
            cur->clues.push_back(c);
        } else {
            return fail("unknown line '" + head + "' here");
        }
        return true;
    });
    if (!read) return false;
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

bool read_puzzles(const std::string& text, Content& c, std::string& error) {
    std::vector<std::pair<int, Puzzle>> found;
    if (!parse_puzzles(text, found, error)) return false;
    std::array<bool, kLevels + 1> seen{};
    for (auto& [level, p] : found) {
        const std::string l = std::to_string(level);
        if (!is_level(level)) {
            error = "puzzles.txt: not a level number: " + l;
            return false;
        }
        const LevelKind want = p.kind == Puzzle::Kind::Sum    ? LevelKind::PictureSum
                               : p.kind == Puzzle::Kind::Lock ? LevelKind::Padlock
                                                              : LevelKind::Crossing;
        if (level_kind(level) != want) {
            error = "puzzles.txt: level " + l + " is not a level of that kind of puzzle";
            return false;
        }
        if (seen[level]) {
            error = "puzzles.txt: level " + l + " given twice";
            return false;
        }
        if (!c.pictures[level].frames.empty()) {
            error = "pictures.txt: the picture of level " + l + " is drawn from its puzzle; remove it";
            return false;
        }
        seen[level] = true;
        c.pictures[level] = puzzle_picture(p);
        c.puzzles[level] = std::move(p);
    }
    return true;
}
