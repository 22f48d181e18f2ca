#include "content/forms.h"

#include <algorithm>
#include <array>

#include "content/fault.h"
#include "content/fields.h"
#include "content/hint_work.h"
#include "content/needed_clues.h"
#include "content/puzzle_kinds.h"
#include "content/solve.h"
#include "engine/text.h"

namespace {
// The riddles up to this level have a second hint that shows the whole answer.
constexpr int kLastWholeSecondHint = 46;
// The motion screen's line of what to look for is one line under the picture.
constexpr size_t kLongestCaption = 34;

bool keyboard_char(char c) { return is_capital(c) || is_digit(c) || c == '_'; }

std::vector<std::string> split_words(const std::string& a) { return split(a, '_'); }

std::string riddle_answer_problem(const std::string& a) {
    if (a.empty()) return "empty answer on a level that needs one";
    if (a.size() < 9 || a.size() > 28) return "answer " + quoted(a) + " is not 9 to 28 characters long";
    auto w = split_words(a);
    if (w.size() > 5) return "answer " + quoted(a) + " has more than five words";
    for (const auto& word : w) {
        if (word.empty()) return "answer " + quoted(a) + " has \"_\" at an end or two in a row";
        if (!all_capitals(word)) return "answer " + quoted(a) + " has a word that is not capital letters";
        if (word.size() < 2 || word.size() > 9) return "answer " + quoted(a) + " has a word that is not 2 to 9 letters";
    }
    return "";
}

std::string answer_form_problem(int l, const std::string& a) {
    for (char ch : a)
        if (!keyboard_char(ch)) return "answer " + quoted(a) + " has a character the keyboard cannot type";
    const LevelKind k = level_kind(l);
    if (const PuzzleKindDef* puzzle = puzzle_kind_for(k)) return puzzle->answer_form(l, a);
    if (k == LevelKind::Motion) return a.empty() ? "" : "a motion level's answer must be empty";
    return riddle_answer_problem(a);
}

// The answer written out as the hints write it: one space between the
// characters of a word, two between words.
std::string spaced_answer(const std::string& a) {
    // "AB_C" becomes "A B  C": the "_" adds both spaces of the gap, so the character after it adds
    // none.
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

// Where a hint breaks its line ("#", at most once, after a two-space gap and
// before a word) and how long its lines are; `at` gets where it breaks.
std::string line_break_problem(const std::string& name, const std::string& t, size_t& at) {
    constexpr size_t kLongestLine = 39;
    at = t.find('#');
    if (at == std::string::npos) return t.size() > kLongestLine ? name + " has a line longer than 39 characters" : "";
    if (t.find('#', at + 1) != std::string::npos) return name + " has more than one \"#\"";
    if (at < 2 || t.compare(at - 2, 2, "  ") != 0 || at + 1 >= t.size() || t[at + 1] == ' ')
        return name + " must break the line (\"#\") after a two-space gap, before a word";
    if (at > kLongestLine || t.size() - at - 1 > kLongestLine) return name + " has a line longer than 39 characters";
    return "";
}

// One hint on its own: what it is written with, its line break, and the
// answer written out under it, "_" for a hidden character. `bare` gets it
// without its break.
std::string one_hint_problem(const std::string& name, const std::string& t, const std::string& a,
                             const std::string& full, std::string& bare, size_t& at) {
    if (t.empty()) return name + " is empty";
    for (char ch : t)
        if (!(is_capital(ch) || is_digit(ch) || ch == '_' || ch == ' ' || ch == '#'))
            return name + " has a character other than A-Z, 0-9, \"_\", space and \"#\"";
    if (std::string why = line_break_problem(name, t, at); !why.empty()) return why;
    bare = t;
    if (at != std::string::npos) bare.erase(at, 1);
    if (bare.size() != full.size()) return name + " is not spaced as the answer " + quoted(a) + " is";
    for (size_t i = 0; i < full.size(); ++i)
        if (bare[i] != full[i] && !(bare[i] == '_' && full[i] != ' '))
            return name + " does not write out the answer " + quoted(a) +
                " (one space between characters, two between words)";
    return "";
}

// The two hints together: one line break for both, where the answer's
// words call for one; the second showing what the first shows, and on the
// early riddles and every puzzle the whole answer.
std::string hint_pair_problem(int l, const std::string& a, const std::string& full, const std::string (&bare)[2],
                              const size_t (&breaks)[2]) {
    if (breaks[0] != breaks[1]) return "the two hints break the line at different places";
    const size_t words = split_words(a).size();
    if (breaks[0] != std::string::npos && words <= 2) return "an answer of one or two words has no line break";
    if (breaks[0] == std::string::npos && level_kind(l) == LevelKind::Riddle && words >= 4)
        return "an answer of four or five words breaks the line";
    for (size_t i = 0; i < full.size(); ++i)
        if (bare[1][i] == '_' && bare[0][i] != '_') return "the second hint hides a character that the first shows";
    const bool second_whole = level_kind(l) != LevelKind::Riddle || l <= kLastWholeSecondHint;
    if (second_whole && bare[1] != full) return "the second hint must be the whole answer";
    return "";
}

std::string hint_form_problem(int l, const std::string& a, const std::array<std::string, 2>& h) {
    static const char* which[] = {"first hint", "second hint"};
    if (level_kind(l) == LevelKind::Motion)
        return h[0].empty() && h[1].empty() ? "" : "a motion level's hints must be empty";
    const std::string full = spaced_answer(a);
    size_t breaks[2] = {std::string::npos, std::string::npos};
    std::string bare[2];
    for (size_t k = 0; k < 2; ++k)
        if (std::string why = one_hint_problem(which[k], h[k], a, full, bare[k], breaks[k]); !why.empty()) return why;
    return hint_pair_problem(l, a, full, bare, breaks);
}

std::string picture_problem(const Content& c, int l) {
    const Picture& p = c.pictures[static_cast<size_t>(l)];
    if (p.frames.empty()) return "no picture";
    for (const auto& f : p.frames)
        if (f.empty()) return "a picture frame with nothing in it";
    const std::string& caption = c.captions[static_cast<size_t>(l)];
    const std::string& find = c.finds[static_cast<size_t>(l)];
    if (level_kind(l) != LevelKind::Motion) {
        if (!caption.empty() || !find.empty()) return "only a motion picture has a caption and a find";
        return p.frames.size() != 1 ? "a question picture is one still frame" : "";
    }
    if (p.frames.size() < 2) return "a motion picture needs several frames";
    if (caption.empty()) return "a motion picture needs a caption that says what to look for";
    if (codepoints(caption) > kLongestCaption)
        return "the caption " + quoted(caption) + " is longer than " + std::to_string(kLongestCaption) + " characters";
    if (find.empty()) return "a motion picture needs a find, the item a hold should catch";
    for (const auto& f : p.frames)
        for (const auto& it : f)
            if (it.text == find) return "";
    return "the find " + quoted(find) + " is no item of the picture";
}

// The picture of a sum shows its lines as written, without brackets: a line
// that mixes × with + or - reads one way done left to right and another with
// × first, so it is refused.
std::string mixed_line(const Puzzle& p) {
    auto mixes = [](const Expression& e) {
        const bool times = std::find(e.ops.begin(), e.ops.end(), '*') != e.ops.end();
        return times && std::any_of(e.ops.begin(), e.ops.end(), [](char o) { return o != '*'; });
    };
    for (const Equation& e : p.equations)
        if (mixes(e.left)) return written_expression(e.left) + " = " + std::to_string(e.value);
    if (mixes(p.ask)) return written_expression(p.ask) + " = ?";
    return "";
}

std::string puzzle_problem(const Content& c, int l) {
    if (!puzzle_kind_for(level_kind(l))) return "";
    const Puzzle& p = c.puzzles[static_cast<size_t>(l)];
    if (!p.kind) return "no puzzle in puzzles.txt";
    if (std::string line = mixed_line(p); !line.empty())
        return "the line " + quoted(line) + " mixes " + kTimesSign +
            " with + or -; the picture has no brackets to show which comes first";
    Solving s = solve(p);
    if (!s.error.empty()) return "the puzzle cannot be solved: " + s.error;
    if (s.count == 0) return "the puzzle has no solution";
    if (s.count > 1) return "the puzzle has more than one solution";
    const std::string& a = c.answers[static_cast<size_t>(l)];
    if (s.answer != a) return "the puzzle's one solution is " + s.answer + " but the answer is " + a;
    return "";
}

// The rules of a level's form, in the order they are checked, each with the
// file whose entry it judges: a rule broken names that file's line.
struct FormRule {
    ContentFile file;
    std::string (*problem)(const Content& c, int level);
};
const FormRule kFormRules[] = {
    {ContentFile::Answers,
     [](const Content& c, int l) { return answer_form_problem(l, c.answers[static_cast<size_t>(l)]); }},
    {ContentFile::Hints,
     [](const Content& c, int l) {
         return hint_form_problem(l, c.answers[static_cast<size_t>(l)], c.hints[static_cast<size_t>(l)]);
     }},
    {ContentFile::Hints,
     [](const Content& c, int l) {
         return first_hint_work_problem(l, c.answers[static_cast<size_t>(l)], c.hints[static_cast<size_t>(l)][0]);
     }},
    {ContentFile::Pictures, picture_problem},
    {ContentFile::Puzzles, puzzle_problem},
    {ContentFile::Puzzles,
     [](const Content& c, int l) { return needless_clue_problem(c.puzzles[static_cast<size_t>(l)], l); }},
};
}  // namespace

std::optional<LevelFault> level_form_fault(const Content& c, int l) {
    for (const FormRule& rule : kFormRules)
        if (std::string why = rule.problem(c, l); !why.empty())
            return LevelFault{rule.file == ContentFile::Pictures ? picture_file(l) : rule.file, why};
    return std::nullopt;
}

ContentFile picture_file(int level) {
    return puzzle_kind_for(level_kind(level)) ? ContentFile::Puzzles : ContentFile::Pictures;
}

bool check_content(const Content& c, std::string& error) {
    for (int l = 1; l <= kLevels; ++l)
        if (auto fault = level_form_fault(c, l)) {
            error = level_fault(c, fault->file, l, fault->why);
            return false;
        }
    return true;
}
