/*
 * Turns the puzzle text into blocks of level and Puzzle, then places them in Content with the
 * picture drawn from each. parse_puzzles needs no Content and checks only the blocks themselves;
 * read_puzzles adds the checks against the levels and the pictures already loaded. The pictures
 * file therefore has to be read before the puzzles, or a clash between the two goes unseen.
 */
#include "content/puzzle_file.h"

#include <array>
#include <sstream>

#include "content/fault.h"
#include "content/fields.h"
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
std::string read_line(const Words& w, int n, Puzzle*& cur, std::vector<std::pair<int, Puzzle>>& out,
                      std::vector<int>& lines) {
    const std::string& head = w[0];
    if (const PuzzleKindDef* kind = puzzle_kind_named(head)) {
        // The limit of three characters keeps the number small enough for stoi.
        if (w.size() != 2 || !is_puzzle_number(w[1]) || w[1].size() > 3) return "expected '" + head + " LEVEL'";
        Puzzle p;
        p.kind = kind;
        out.emplace_back(std::stoi(w[1]), p);
        lines.push_back(n);
        // emplace_back may move the earlier blocks in memory, so cur is set again after each one
        // and never kept across it.
        cur = &out.back().second;
        return "";
    }
    if (!cur) return "a line before the first puzzle";
    // Only the line heads of the current block's kind count, so a line that suits another kind is
    // unknown here.
    for (const PuzzleLine& line : cur->kind->lines)
        if (head == line.head) return line.read(w, *cur);
    return "unknown line " + quoted(head) + " here";
}
}  // namespace

// out must come in empty: lines starts empty and lines[i] is taken as the line of out[i].
bool parse_puzzles(const std::string& text, std::vector<std::pair<int, Puzzle>>& out, std::string& error,
                   std::vector<int>* block_lines) {
    const char* file = file_name(ContentFile::Puzzles);
    std::vector<int> lines;
    Puzzle* cur = nullptr;
    const bool read = each_entry(text, file, error, [&](const std::string& line, int n) -> std::string {
        const Words w = words(line);
        if (w.empty() || w[0][0] == '#') return "";
        return read_line(w, n, cur, out, lines);
    });
    if (!read) return false;
    // A block has no closing line, so whether it is complete can be judged only once the whole
    // text is read.
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& [level, p] = out[i];
        if (std::string why = p.kind ? p.kind->incomplete(p, level) : ""; !why.empty()) {
            error = fault_at(file, lines[i], why);
            return false;
        }
    }
    if (block_lines) *block_lines = std::move(lines);
    return true;
}

bool read_puzzles(const std::string& text, Content& c, std::string& error) {
    std::vector<std::pair<int, Puzzle>> found;
    std::vector<int> lines;
    if (!parse_puzzles(text, found, error, &lines)) return false;
    const char* file = file_name(ContentFile::Puzzles);
    for (size_t i = 0; i < found.size(); ++i) {
        auto& [level, p] = found[i];
        const int line = lines[i];
        const std::string l = std::to_string(level);
        // Has to precede the uses of level as an index below.
        if (!is_level(level)) {
            error = fault_at(file, line, "not a level number: " + l);
            return false;
        }
        if (level_kind(level) != p.kind->level_kind) {
            error = fault_at(file, line, "level " + l + " is not a level of that kind of puzzle");
            return false;
        }
        // Zero means no puzzle yet. This test comes before the one for pictures because a stored
        // puzzle fills c.pictures too, and a repeat would otherwise be reported as a picture to
        // remove.
        if (const int first = c.line(ContentFile::Puzzles, level)) {
            error = fault_at(file, line, "level " + l + " given twice (first on line " + std::to_string(first) + ")");
            return false;
        }
        if (!c.pictures[level].frames.empty()) {
            error = fault_at(file_name(ContentFile::Pictures), c.line(ContentFile::Pictures, level),
                             "the picture of level " + l + " is drawn from its puzzle (" + file + " line " +
                                 std::to_string(line) + "); remove it");
            return false;
        }
        c.line(ContentFile::Puzzles, level) = line;
        // The picture is drawn before the move, which may leave p without its contents.
        c.pictures[level] = puzzle_picture(p);
        c.puzzles[level] = std::move(p);
    }
    return true;
}
