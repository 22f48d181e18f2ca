/*
 * Reads puzzles.txt in two stages. parse_puzzles splits the text into blocks and lets each block's
 * kind read its lines and say what is lacking; read_puzzles then checks the blocks against the
 * levels and stores each puzzle with the picture drawn from it. The second stage looks at
 * c.pictures to find levels that were given a picture by hand, so the pictures must be read first.
 */
#include "content/puzzle_file.h"

#include <array>
#include <sstream>

#include "content/puzzle_kinds.h"
#include "content/puzzle_picture.h"
#include "engine/text.h"

namespace {
Words words(const std::string& line) {
    std::istringstream in(line);
    Words w;
    std::string x;
    while (in >> x) w.push_back(x);
    return w;
}

// Reads one line, which begins a block ("sum LEVEL") or belongs to the block
// cur, of whose kind it must be a line: what is wrong, or empty.
std::string read_line(const Words& w, Puzzle*& cur, std::vector<std::pair<int, Puzzle>>& out) {
    // Needs at least one word; parse_puzzles passes over blank lines before calling.
    const std::string& head = w[0];
    if (const PuzzleKindDef* kind = puzzle_kind_named(head)) {
        // Three characters at most keep std::stoi within range. A number such as 999 passes here
        // and is refused by read_puzzles.
        if (w.size() != 2 || !is_puzzle_number(w[1]) || w[1].size() > 3) return "expected '" + head + " LEVEL'";
        Puzzle p;
        p.kind = kind;
        out.emplace_back(std::stoi(w[1]), p);
        // Taken afresh for each block, because emplace_back may move the earlier puzzles and leave
        // an old pointer dangling.
        cur = &out.back().second;
        return "";
    }
    if (!cur) return "a line before the first puzzle";
    for (const PuzzleLine& line : cur->kind->lines)
        if (head == line.head) return line.read(w, *cur);
    return "unknown line '" + head + "' here";
}
}  // namespace

bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error) {
    Puzzle* cur = nullptr;
    const bool read = each_line(text, [&](const std::string& line, int n) {
        const Words w = words(line);
        if (w.empty() || w[0][0] == '#') return true;
        const std::string why = read_line(w, cur, out);
        if (!why.empty()) error = "puzzles.txt line " + std::to_string(n) + ": " + why;
        return why.empty();
    });
    if (!read) return false;
    // Nothing in the text marks the end of a block, so what a block lacks is asked only after all
    // lines are read.
    for (const auto& [level, p] : out) {
        if (std::string why = p.kind ? p.kind->incomplete(p, level) : ""; !why.empty()) {
            error = "puzzles.txt: " + why;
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
        // The kind is not null here: read_line sets it on every puzzle it adds.
        if (level_kind(level) != p.kind->level_kind) {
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
        // The picture must be drawn before the next line moves p away.
        c.pictures[level] = puzzle_picture(p);
        c.puzzles[level] = std::move(p);
    }
    return true;
}
