/*
 * Turns the four content files into one Content and refuses it at the first broken rule.
 * load_content runs the parsers in order over the same Content, each adding its own part and
 * reporting syntax errors, unknown levels and repeats. Pictures must be read before puzzles,
 * because read_puzzles draws a puzzle level's picture and has to see whether one was already
 * given. Only then does check_content compare the parts level by level: answer, hints, picture,
 * puzzle. Failures travel as text, where an empty string from a helper means no problem.
 */
#include "core/content.h"

#include <fstream>
#include <sstream>

namespace {
// Keeps empty fields, so a separator at the end still yields a last one: "97" and a tab gives "97"
// and "". That is how a motion level can state an empty answer and still have two fields.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Takes digits only, no sign or space. The three-character limit keeps the sum far from overflow,
// and leading zeros are accepted, so "007" and "7" are the same level and count as a repeat.
bool parse_level(const std::string& s, int& level) {
    if (s.empty() || s.size() > 3) return false;
    level = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        level = level * 10 + (c - '0');
    }
    return is_level(level);
}

// stoi stops quietly at the first character it can't use, so the count of characters used must
// match the length: "12px" fails. It throws on empty or out-of-range text, which becomes false
// here.
bool parse_int(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Walks the lines of a file, skipping comments and blanks; f gets each line
// with its number and returns an error text or empty.
template <class F>
bool each_line(const std::string& text, const char* file, std::string& error, F f) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Files are read as binary, so a Windows line ending leaves its carriage return here. It
        // goes before the blank test, or an empty line of such a file would reach f.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines are already counted, so the number in an error matches what an editor
        // shows. Only a "#" in the first column starts a comment; colours and hint breaks further
        // along are untouched.
        if (line.empty() || line[0] == '#') continue;
        std::string why = f(line);
        if (!why.empty()) {
            error = std::string(file) + " line " + std::to_string(n) + ": " + why;
            return false;
        }
    }
    return true;
}

// An empty file still counts as read and gives empty text; only a file that can't be opened fails.
bool read_file(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool keyboard_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
}  // namespace

bool parse_answers(const std::string& text, Content& c, std::string& error) {
    // Indexed by level like the tables in Content, so slot 0 stays unused.
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "answers.tsv", error, [&](const std::string& line) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            if (f.size() != 2) return "expected LEVEL<TAB>ANSWER";
            if (!parse_level(f[0], level)) return "not a level number: " + f[0];
            if (seen[level]) return "level " + f[0] + " given twice";
            seen[level] = true;
            c.answers[level] = f[1];
            return {};
        }))
        return false;
    // Every level needs a line, even a motion level whose answer is empty; without this pass a
    // forgotten level would look like an intended empty answer.
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = "answers.tsv: level " + std::to_string(l) + " has no answer";
            return false;
        }
    return true;
}

bool parse_hints(const std::string& text, Content& c, std::string& error) {
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "hints.tsv", error, [&](const std::string& line) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            // A motion level still needs both tabs, with nothing after either.
            if (f.size() != 3) return "expected LEVEL<TAB>FIRST<TAB>SECOND";
            if (!parse_level(f[0], level)) return "not a level number: " + f[0];
            if (seen[level]) return "level " + f[0] + " given twice";
            seen[level] = true;
            c.hints[level] = {f[1], f[2]};
            return {};
        }))
        return false;
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = "hints.tsv: level " + std::to_string(l) + " has no hints";
            return false;
        }
    return true;
}

// Unlike the answers and hints, a level without an entry is no error here: puzzle levels get their
// picture later, and picture_problem reports the levels still without one.
bool parse_pictures(const std::string& text, Content& c, std::string& error) {
    // Points into the fixed array in c, so it stays valid while later lines add frames and items
    // to the picture.
    Picture* current = nullptr;
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "pictures.txt", error, [&](const std::string& line) -> std::string {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == "picture") {
                std::string l;
                int level = 0;
                in >> l;
                if (!parse_level(l, level)) return "not a level number: " + l;
                if (seen[level]) return "picture " + l + " given twice";
                seen[level] = true;
                current = &c.pictures[level];
                current->frames.clear();
                return {};
            }
            if (!current) return "an item before the first 'picture' line";
            if (word == "frame") {
                // Opens an empty frame for the items that follow; two "frame" lines in a row leave
                // one empty, which picture_problem refuses.
                current->frames.emplace_back();
                return {};
            }
            if (word != "emoji" && word != "text") return "unknown item '" + word + "'";
            PictureItem item;
            item.kind = word == "emoji" ? PictureItem::Kind::Emoji : PictureItem::Kind::Text;
            std::string xs, ys, ss;
            in >> xs >> ys >> ss;
            if (!parse_int(xs, item.x) || !parse_int(ys, item.y) || !parse_int(ss, item.size) || item.size <= 0)
                return "expected " + word + " X Y SIZE ...";
            if (item.kind == PictureItem::Kind::Text) {
                std::string colour;
                in >> colour;
                // Seven characters are the "#" and six digits: "#FF8000" is stored as 0xFF8000.
                if (colour.size() != 7 || colour[0] != '#') return "expected a colour #RRGGBB";
                try {
                    item.colour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
                } catch (...) {
                    return "expected a colour #RRGGBB";
                }
            }
            // The text is the rest of the line after the gap, with its inner spaces kept.
            std::getline(in >> std::ws, item.text);
            if (item.text.empty()) return "an item with nothing to show";
            // Items before any "frame" line open the first frame themselves, so a still picture
            // needs no "frame" line, and writing one right after "picture" doesn't add a second.
            if (current->frames.empty()) current->frames.emplace_back();
            current->frames.back().push_back(std::move(item));
            return {};
        }))
        return false;
    return true;
}

bool read_puzzles(const std::string& text, Content& c, std::string& error) {
    std::vector<std::pair<int, Puzzle>> found;
    if (!parse_puzzles(text, found, error)) return false;
    std::array<bool, kLevels + 1> seen{};
    for (auto& [level, p] : found) {
        const std::string l = std::to_string(level);
        // Must come first, since the level indexes the arrays below.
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
        // Tested before the picture, because the first puzzle of a level has already drawn one;
        // the other way round, a repeat would be blamed on pictures.txt.
        if (seen[level]) {
            error = "puzzles.txt: level " + l + " given twice";
            return false;
        }
        if (!c.pictures[level].frames.empty()) {
            error = "pictures.txt: the picture of level " + l + " is drawn from its puzzle; remove it";
            return false;
        }
        seen[level] = true;
        // The picture is drawn before the puzzle is moved out of p.
        c.pictures[level] = puzzle_picture(p);
        c.puzzles[level] = std::move(p);
    }
    return true;
}

namespace {
std::vector<std::string> split_words(const std::string& a) { return split(a, '_'); }

// True for an empty string, so callers test the length or emptiness themselves.
bool all_of_class(const std::string& s, bool (*pred)(char)) {
    for (char ch : s)
        if (!pred(ch)) return false;
    return true;
}
bool is_upper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Returns the broken rule, or empty when the answer fits its level's kind. The length limits of a
// riddle count the "_" between words too.
std::string answer_form_problem(int l, const std::string& a) {
    for (char ch : a)
        if (!keyboard_char(ch)) return "answer '" + a + "' has a character the keyboard cannot type";
    switch (level_kind(l)) {
        case LevelKind::Motion:
            return a.empty() ? "" : "a motion level's answer must be empty";
        case LevelKind::Riddle: {
            if (a.empty()) return "empty answer on a level that needs one";
            if (a.size() < 9 || a.size() > 28) return "answer '" + a + "' is not 9 to 28 characters long";
            auto w = split_words(a);
            if (w.size() > 5) return "answer '" + a + "' has more than five words";
            for (const auto& word : w) {
                // An empty word comes from a "_" at either end or from two together: "AB__CD"
                // splits into "AB", "" and "CD".
                if (word.empty()) return "answer '" + a + "' has \"_\" at an end or two in a row";
                if (!all_of_class(word, is_upper)) return "answer '" + a + "' has a word that is not capital letters";
                if (word.size() < 2 || word.size() > 9) return "answer '" + a + "' has a word that is not 2 to 9 letters";
            }
            return "";
        }
        case LevelKind::PictureSum: {
            const size_t len = (l == 98 || l == 106) ? 2 : 3;
            if (a.size() != len || !all_of_class(a, is_digit))
                return "a picture sum's answer here is " + std::to_string(len) + " digits, not '" + a + "'";
            return "";
        }
        case LevelKind::Padlock: {
            // Of the padlock levels, 99, 103, 107 and 111 take digits, and 115 to 127 take
            // letters.
            const bool digits = l <= 111;
            if (a.size() != 3 || !all_of_class(a, digits ? is_digit : is_upper))
                return std::string("a padlock's answer here is three ") + (digits ? "digits" : "capital letters") + ", not '" + a + "'";
            return "";
        }
        case LevelKind::Crossing:
            if (a.size() != 4 || !all_of_class(a, is_digit)) return "a crossing's answer is four digits, not '" + a + "'";
            if (l == 124 && a[0] != '0') return "level 124's answer begins with 0";
            return "";
    }
    return "";
}

// The answer written out as the hints write it: one space between the
// characters of a word, two between words.
std::string spaced_answer(const std::string& a) {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == '_') {
            s += "  ";
            continue;
        }
        if (i > 0 && a[i - 1] != '_') s += ' ';
        s += a[i];
    }
    return s;
}

// Each hint must be the spaced answer with some characters hidden as "_" and at most one "#" as
// line break. The loop checks each hint alone and keeps its break and its text without the "#";
// the rules after it compare the two. An answer "AB_CD_EF" may have the hint "A _  #C _  E _".
std::string hint_form_problem(int l, const std::string& a, const std::array<std::string, 2>& h) {
    static const char* which[] = {"first hint", "second hint"};
    if (level_kind(l) == LevelKind::Motion)
        return h[0].empty() && h[1].empty() ? "" : "a motion level's hints must be empty";
    const std::string full = spaced_answer(a);
    size_t breaks[2] = {std::string::npos, std::string::npos};
    std::string bare[2];
    for (int k = 0; k < 2; ++k) {
        const std::string& t = h[static_cast<size_t>(k)];
        const std::string name = which[k];
        if (t.empty()) return name + " is empty";
        for (char ch : t)
            if (!(is_upper(ch) || is_digit(ch) || ch == '_' || ch == ' ' || ch == '#'))
                return name + " has a character other than A-Z, 0-9, \"_\", space and \"#\"";
        breaks[k] = t.find('#');
        if (breaks[k] != std::string::npos) {
            if (t.find('#', breaks[k] + 1) != std::string::npos) return name + " has more than one \"#\"";
            // The first test keeps breaks[k] - 2 from going below zero, and the size test ensures
            // a character follows the "#".
            if (breaks[k] < 2 || t.compare(breaks[k] - 2, 2, "  ") != 0 || breaks[k] + 1 >= t.size() || t[breaks[k] + 1] == ' ')
                return name + " must break the line (\"#\") after a two-space gap, before a word";
            // The line before the break is counted with its two trailing spaces.
            if (breaks[k] > 39 || t.size() - breaks[k] - 1 > 39) return name + " has a line longer than 39 characters";
        } else if (t.size() > 39) {
            return name + " has a line longer than 39 characters";
        }
        bare[k] = t;
        if (breaks[k] != std::string::npos) bare[k].erase(breaks[k], 1);
        // Equal lengths make the index in the next loop valid for both strings.
        if (bare[k].size() != full.size()) return name + " is not spaced as the answer '" + a + "' is";
        // A "_" may stand for a character but not for a space, so the hint still shows the length
        // of each word.
        for (size_t i = 0; i < full.size(); ++i)
            if (bare[k][i] != full[i] && !(bare[k][i] == '_' && full[i] != ' '))
                return name + " does not write out the answer '" + a + "' (one space between characters, two between words)";
    }
    // Also catches a break in just one hint, since a missing one is npos. From here breaks[0]
    // speaks for both.
    if (breaks[0] != breaks[1]) return "the two hints break the line at different places";
    const size_t words = split_words(a).size();
    // Three words may go either way: one or two must stay on one line, and a riddle of four or
    // five must break.
    if (breaks[0] != std::string::npos && words <= 2) return "an answer of one or two words has no line break";
    if (breaks[0] == std::string::npos && level_kind(l) == LevelKind::Riddle && words >= 4)
        return "an answer of four or five words breaks the line";
    // The second hint may only add to the first: whatever the first shows must stay shown.
    for (size_t i = 0; i < full.size(); ++i)
        if (bare[1][i] == '_' && bare[0][i] != '_') return "the second hint hides a character that the first shows";
    // Riddles from 47 on may still hide characters in the second hint; all other levels with hints
    // must give the full answer there.
    const bool second_whole = level_kind(l) != LevelKind::Riddle || l <= 46;
    if (second_whole && bare[1] != full) return "the second hint must be the whole answer";
    return "";
}

std::string picture_problem(const Content& c, int l) {
    const Picture& p = c.pictures[static_cast<size_t>(l)];
    if (p.frames.empty()) return "no picture";
    for (const auto& f : p.frames)
        if (f.empty()) return "a picture frame with nothing in it";
    if (level_kind(l) == LevelKind::Motion) return p.frames.size() < 2 ? "a motion picture needs several frames" : "";
    return p.frames.size() != 1 ? "a question picture is one still frame" : "";
}

// Solves the puzzle afresh and compares the result with the answer table, so a change to either
// file alone is caught. Riddle and motion levels have no puzzle and pass.
std::string puzzle_problem(const Content& c, int l) {
    const LevelKind k = level_kind(l);
    if (k == LevelKind::Riddle || k == LevelKind::Motion) return "";
    const Puzzle& p = c.puzzles[static_cast<size_t>(l)];
    if (p.kind == Puzzle::Kind::None) return "no puzzle in puzzles.txt";
    Solving s = solve(p);
    // The error is tested before the count, so a puzzle the solver rejects isn't reported as
    // having no solution.
    if (!s.error.empty()) return "the puzzle cannot be solved: " + s.error;
    if (s.count == 0) return "the puzzle has no solution";
    if (s.count > 1) return "the puzzle has more than one solution";
    const std::string& a = c.answers[static_cast<size_t>(l)];
    if (s.answer != a) return "the puzzle's one solution is " + s.answer + " but the answer is " + a;
    return "";
}
}  // namespace

// Stops at the first problem. The hint check comes after the answer check because it measures the
// hints against that answer; a malformed answer would otherwise be reported as a hint fault. On
// success why is left empty.
bool check_level(const Content& c, int l, std::string& why) {
    const std::string& a = c.answers[static_cast<size_t>(l)];
    why = answer_form_problem(l, a);
    if (why.empty()) why = hint_form_problem(l, a, c.hints[static_cast<size_t>(l)]);
    if (why.empty()) why = picture_problem(c, l);
    if (why.empty()) why = puzzle_problem(c, l);
    return why.empty();
}

bool check_content(const Content& c, std::string& error) {
    for (int l = 1; l <= kLevels; ++l) {
        std::string why;
        if (!check_level(c, l, why)) {
            error = "level " + std::to_string(l) + ": " + why;
            return false;
        }
    }
    return true;
}

// Any failure returns nullopt, so a partly filled Content never reaches the caller.
std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error) {
    Content c;
    std::string text;
    const struct {
        const char* file;
        bool (*parse)(const std::string&, Content&, std::string&);
    } files[] = {{"answers.tsv", parse_answers},
                 {"hints.tsv", parse_hints},
                 {"pictures.txt", parse_pictures},
                 {"puzzles.txt", read_puzzles}};
    for (const auto& f : files) {
        if (!read_file(dir / f.file, text)) {
            error = "cannot read " + (dir / f.file).string();
            return std::nullopt;
        }
        if (!f.parse(text, c, error)) return std::nullopt;
    }
    if (!check_content(c, error)) return std::nullopt;
    return c;
}

// Walks up from the executable's folder: for /a/b/game it tries /a/b/content, /a/content and
// /content. It looks for answers.tsv inside, so an unrelated folder named content is passed over.
std::filesystem::path default_content_dir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // Used where /proc/self/exe can't be resolved. If this gives no path either, the loop is
    // skipped and the fallback below applies.
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / "answers.tsv", ec)) return dir / "content";
        // The parent of the root is the root itself, so without this stop the walk would never
        // end.
        if (dir == dir.root_path()) break;
    }
#ifdef TERKA_SOURCE_DIR
    return std::filesystem::path(TERKA_SOURCE_DIR) / "content";
#else
    return "content";
#endif
}
