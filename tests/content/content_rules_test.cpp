// The game's level content against its whole rule book, and small broken
// variants of it, each of which must be refused with its level and rule.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/emoji_font.h"
#include "content/forms.h"
#include "content/load.h"
#include "content/puzzle_file.h"
#include "content/puzzle_kinds.h"
#include "content/rule_book.h"
#include "content/solve.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// One break per line keeps the list readable when a test fails, and an expected message that is
// searched for in the joined text cannot match across two breaks.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

// The binary open keeps every byte as it stands, which the font's tables and the odd bytes in the
// content tests need. A file that cannot be opened gives an empty string and no error, so a caller
// that depends on the file must check the size itself.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the one and only occurrence of `from` in `text`.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    // These checks are EXPECT and not ASSERT because the function returns a value, and a gtest
    // ASSERT can only leave a void function. When nothing is found, `at + 1` wraps round to 0 and
    // the second search finds nothing again, so a missing text reports one failure and not two.
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is not unique";
    // Without this return, substr would throw on npos. The text goes back unchanged, and the
    // failure already recorded tells that the row's `from` no longer fits the content.
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// A copy of the game's content folder, for breaking one file.
struct ContentDir {
    // Holds the four copies for as long as the ContentDir lives. Tests make a new one for each
    // row, so one row's fault never reaches the next.
    TempDir dir;
    ContentDir() {
        for (const char* f : {"answers.tsv", "hints.tsv", "pictures.txt", "puzzles.txt"})
            dir.write(f, read(fs::path(TERKA_SOURCE_DIR) / "content" / f));
    }
    // Reads the copy, changes it and writes it back, so several edits to one file would add up.
    // `from` must be in the file exactly once, or the test fails in replaced().
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        dir.write(file, replaced(dir.read(file), from, to));
    }
};
}  // namespace

// Both checks run because they differ in reach: check_content answers yes or no with a message,
// while content_rule_breaks lists the breaks and holds rules that check_content leaves out. The
// rows of BrokenContentIsRefusedWithItsLevelAndRule mark which rules are which.
TEST(ContentRules, GameContentKeepsEveryRule) {
    std::string error;
    EXPECT_TRUE(check_content(game_content(), error)) << error;
    auto breaks = content_rule_breaks(game_content());
    EXPECT_TRUE(breaks.empty()) << joined(breaks);
}

// The solver gets the puzzle and nothing of the answer, so agreement with the answers table shows
// that a player can reach the answer from the clues alone.
TEST(ContentRules, EveryPuzzleIsSolvedByTheSolverAloneToItsAnswer) {
    const Content& c = game_content();
    int puzzles = 0;
    for (int l = 97; l <= kLevels; ++l) {
        // A motion level has no puzzle, and its kind pointer must be null. The other levels of
        // this run go on to dereference that pointer, so this case has to be taken first.
        if (level_kind(l) == LevelKind::Motion) {
            EXPECT_EQ(c.puzzles[static_cast<size_t>(l)].kind, nullptr);
            continue;
        }
        SCOPED_TRACE(l);
        // ASSERT and not EXPECT, as the next line reads through the pointer.
        ASSERT_NE(c.puzzles[static_cast<size_t>(l)].kind, nullptr);
        EXPECT_EQ(c.puzzles[static_cast<size_t>(l)].kind->level_kind, level_kind(l));
        Solving s = solve(c.puzzles[static_cast<size_t>(l)]);
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.count, 1);
        EXPECT_EQ(s.answer, c.answers[static_cast<size_t>(l)]);
        ++puzzles;
    }
    // Guards the loop itself: if levels changed kind to Motion they would be skipped above without
    // a failure, and this total would fall short.
    EXPECT_EQ(puzzles, 24);
}

// The levels whose answer is typed, the riddles aside, are puzzles: each such
// kind of level has one kind of puzzle, found by the name of its block.
TEST(Puzzles, EveryTypedKindOfLevelButTheRiddlesHasOneKindOfPuzzle) {
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        // Counts the puzzle kinds that serve this kind of level. A typed kind other than the
        // riddles needs exactly one; a riddle or an untyped kind needs none, so a puzzle kind tied
        // to the wrong level kind fails here too.
        const auto serving = std::count_if(kPuzzleKinds.begin(), kPuzzleKinds.end(),
                                           [&](const PuzzleKindDef* p) { return p->level_kind == k.kind; });
        EXPECT_EQ(serving, k.typed && k.kind != LevelKind::Riddle ? 1 : 0);
    }
    // The lookup must give back the very same object, so if two kinds shared a name, at least one
    // of them would fail.
    for (const PuzzleKindDef* p : kPuzzleKinds) EXPECT_EQ(puzzle_kind_named(p->name), p) << p->name;
}

// Each row is a small puzzle file of one block, parsed and solved apart from the game's content.
// In the first, two apples make 8, so an apple is 4 and a banana 3; the question is then 3 + 4 × 3
// = 15, where adding first would give 21.
TEST(Puzzles, SolverFindsEverySolutionAndReadsTheOperatorsRight) {
    const struct {
        const char* name;
        const char* text;
        // 0, 1 or 2, where 2 means two or more. The row with 🍎 + 🍌 = 10 has eleven solutions, from
        // 0 + 10 to 10 + 0, and still expects 2, since the solver need only tell a single solution
        // from several.
        int count;
        // The first solution found, lowest first, or empty when there is none. It is text, so
        // leading zeros stay: A + B = 0 with C + D = 18 reads "0099". For a lock, 163 fits "123 2
        // 0" because 1 and 3 are in place, and "456 0 1" because 6 is in the code but elsewhere.
        const char* answer;
    } rows[] = {
        {"sum, one solution", "sum 98\neq 🍎 + 🍎 = 8\neq 🍎 × 🍌 = 12\nask 🍌 + 🍎 × 🍌\n", 1, "15"},
        {"× binds before + and -", "sum 98\neq 🍎 + 🍎 × 🍎 = 30\nask 🍎 - 2 × 🍎 + 100\n", 1, "95"},
        {"sum with many solutions", "sum 98\neq 🍎 + 🍌 = 10\nask 🍎\n", 2, "0"},
        {"sum with a product of zero", "sum 98\neq 🍎 × 🍌 = 0\neq 🍎 = 0\nask 🍌\n", 2, "0"},
        {"sum with no solution", "sum 98\neq 🍎 + 🍎 = 7\nask 🍎\n", 0, ""},
        {"sum needing a big number", "sum 98\neq 🍎 - 🍌 = 990\neq 🍌 + 🍌 = 10\nask 🍎\n", 1, "995"},
        {"sum past the largest picture", "sum 98\neq 🍎 + 🍎 = 2000\nask 🍎\n", 0, ""},
        {"sum below zero", "sum 98\neq 🍎 + 5 = 3\nask 🍎\n", 0, ""},
        {"sum, a picture known from a later one", "sum 98\neq 🍌 × 3 + 🍎 × 🍎 = 31\neq 🍎 = 2\nask 🍌\n", 1, "9"},
        {"lock, one solution", "lock 99\nclue 123 2 0\nclue 456 0 1\nclue 189 1 0\nclue 724 0 0\n", 1, "163"},
        {"lock counting repeats", "lock 99\nclue 123 0 3\nclue 231 0 3\n", 1, "312"},
        {"lock of letters, many", "lock 115\nclue ABC 0 0\n", 2, "DDD"},
        {"lock, contradiction",
         "lock 99\nclue 123 0 0\nclue 124 1 0\nclue 125 0 0\nclue 456 0 0\nclue 789 0 0\nclue 012 0 0\n", 0, ""},
        {"crossing, one solution", "cross 100\neq A × B = 81\neq C × D = 0\neq C - D = 7\n", 1, "9970"},
        {"crossing, two", "cross 100\neq A + B = 18\neq C × D = 0\neq C + D = 1\n", 2, "9901"},
        {"crossing, none", "cross 100\neq A + B = 18\neq C + D = 18\neq B × D = 80\n", 0, ""},
        {"crossing, leading zero", "cross 100\neq A + B = 0\neq C + D = 18\n", 1, "0099"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::pair<int, Puzzle>> found;
        std::string error;
        ASSERT_TRUE(parse_puzzles(r.text, found, error)) << error;
        // The parser gives pairs of level and puzzle. Exactly one is expected, which also makes
        // the index 0 below valid.
        ASSERT_EQ(found.size(), 1u);
        Solving s = solve(found[0].second);
        // Having no solution, or several, is a result and not an error: the rows with count 0 must
        // leave this empty as well.
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.count, r.count);
        EXPECT_EQ(s.answer, r.answer);
    }
}

// Each row spoils one thing in a copy of the good content and names the message that must come of
// it. A new rule needs a row here, with at_start set by whether check_content holds the rule too.
TEST(ContentRules, BrokenContentIsRefusedWithItsLevelAndRule) {
    using Edit = std::function<void(Content&)>;
    // Sets the answer and both hints together. With the answer alone changed, the old hints would
    // no longer write it out, and that second fault could be the one the start-up check reports.
    auto answer = [](int l, const char* a, const char* h1, const char* h2) -> Edit {
        // Captures by value because the returned function outlives this call. The captured char
        // pointers stay good as the rows pass string literals.
        return [=](Content& c) {
            c.answers[static_cast<size_t>(l)] = a;
            c.hints[static_cast<size_t>(l)] = {h1, h2};
        };
    };
    // `k` is 0 for the first hint and 1 for the second.
    auto hint = [](int l, int k, const char* h) -> Edit {
        return [=](Content& c) { c.hints[static_cast<size_t>(l)][static_cast<size_t>(k)] = h; };
    };
    // Adds the text behind the items already in the first frame, so the picture's own items keep
    // their places and the added one is what breaks the rule. The level must have a frame already.
    auto text_item = [](int l, int x, int y, int size, std::uint32_t colour, const char* t) -> Edit {
        return [=](Content& c) {
            c.pictures[static_cast<size_t>(l)].frames[0].push_back({PictureItem::Kind::Text, t, x, y, size, colour});
        };
    };
    const struct {
        const char* name;
        Edit edit;
        // Tested in both directions: a row with false also fails if the start-up check begins to
        // refuse it, so moving a rule between the two checks means changing its rows.
        bool at_start;  // refused by the start-up check too
        const char* message;  // must appear among the breaks
    } rows[] = {
        {"double separator", answer(5, "KOPI__SUSU", "K O P I    S U S U", "K O P I    S U S U"), true,
         "level 5: answer 'KOPI__SUSU' has \"_\" at an end or two in a row"},
        {"word too long", answer(3, "BUKU_TULISANNYA", "B U K U  T U L I S A N N Y A", "B U K U  T U L I S A N N Y A"),
         true, "level 3: answer 'BUKU_TULISANNYA' has a word that is not 2 to 9 letters"},
        {"lower case", answer(2, "Kapal_SELAM", "K a p a l  S E L A M", "K a p a l  S E L A M"), true,
         "level 2: answer 'Kapal_SELAM' has a character the keyboard cannot type"},
        {"motion answer", answer(97, "ABC", "", ""), true, "level 97: a motion level's answer must be empty"},
        {"sum of three digits on 98", answer(98, "290", "2 _ 0", "2 9 0"), true,
         "level 98: a picture sum's answer here is 2 digits"},
        {"letters on a digit lock", answer(103, "ABC", "A _ C", "A B C"), true,
         "level 103: a padlock's answer here is three digits"},
        {"124 without its 0", answer(124, "6190", "6 _ 9 0", "6 1 9 0"), true, "level 124's answer begins with 0"},
        {"answer not the sum's solution", answer(98, "30", "3 _", "3 0"), true,
         "level 98: the puzzle's one solution is 29 but the answer is 30"},
        {"sum losing an equation",
         [](Content& c) { c.puzzles[102].equations.erase(c.puzzles[102].equations.begin() + 1); }, true,
         "level 102: the puzzle has more than one solution"},
        {"padlock losing its clues", [](Content& c) { c.puzzles[119].clues.resize(2); }, true,
         "level 119: the puzzle has more than one solution"},
        {"crossing clue changed", [](Content& c) { c.puzzles[100].equations[0].value = 29; }, true,
         "level 100: the puzzle has no solution"},
        // Found before the solving: whatever the sum comes to, the line is refused.
        {"sum question mixing × and +",
         [](Content& c) {
             // An expression is its operands and then the operators between them, one fewer than
             // the operands: {⭐, 🌙, ☀️} with {'*', '+'} is written ⭐ × 🌙 + ☀️.
             c.puzzles[106].ask = {{"⭐", "🌙", "☀️"}, {'*', '+'}};
         },
         true, "level 106: the line '⭐ × 🌙 + ☀️ = ?' mixes × with + or -"},
        {"sum equation mixing - and ×",
         [](Content& c) {
             // Only the left side is replaced. The 18 in the expected message is the value the
             // equation already has.
             c.puzzles[110].equations[2].left = {{"🐶", "🐭", "2"}, {'*', '-'}};
         },
         true, "level 110: the line '🐶 × 🐭 - 2 = 18' mixes × with + or -"},
        {"hint spaced wrongly", hint(1, 0, "R U _ A H   S _ K I _"), true,
         "level 1: first hint is not spaced as the answer"},
        {"hint of another answer", hint(1, 0, "R U _ A H  S _ K I P"), true,
         "level 1: first hint does not write out the answer"},
        {"hint in lower case", hint(1, 1, "R U M A H  S A K I t"), true,
         "level 1: second hint has a character other than"},
        {"second hint hides on level 1", hint(1, 1, "R U M A H  S A K I _"), true,
         "level 1: the second hint must be the whole answer"},
        {"second hides what first shows", hint(50, 1, "T _ R I _ A  K A S I _"), true,
         "level 50: the second hint hides a character that the first shows"},
        {"break in a two-word answer",
         [](Content& c) {
             // Both hints get the break at the same place; with it in one alone, the rule that the
             // two hints break alike would be broken as well.
             c.hints[1] = {"R U _ A H  #S _ K I _", "R U M A H  #S A K I T"};
         },
         true, "level 1: an answer of one or two words has no line break"},
        {"four words without a break",
         [](Content& c) {
             // Depends on each hint of this level having a '#': find would otherwise give npos and
             // erase would throw std::out_of_range. The later rows that erase a '#' depend on the
             // same.
             for (auto& h : c.hints[40]) h.erase(h.find('#'), 1);
         },
         true, "level 40: an answer of four or five words breaks the line"},
        {"breaks at two places",
         [](Content& c) {
             // Only the second hint is changed. It keeps one break, but before another word, so
             // the number of breaks is still right and just the place differs from the first
             // hint's.
             auto& h = c.hints[53][1];
             h.erase(h.find('#'), 1);
             h.insert(h.find("L I S"), "#");
         },
         true, "level 53: the two hints break the line at different places"},
        {"break not after a gap",
         [](Content& c) {
             for (auto& h : c.hints[53]) {
                 h.erase(h.find('#'), 1);
                 // Position 2 comes after the first character and its single space, so the break
                 // falls inside a word. Words are parted by two spaces, and a break belongs after
                 // such a gap. Both hints are changed alike to keep them in agreement.
                 h.insert(2, "#");
             }
         },
         true, "level 53: first hint must break the line"},
        {"motion hint", hint(101, 0, "A"), true, "level 101: a motion level's hints must be empty"},
        // The first hint's share of letters grows with the riddles, at both ends of the run.
        {"first hint hides too few early", hint(1, 0, "R U M A H  S A K I _"), true,
         "level 1: the first hint hides 1 of 10 letters; at this point of the run it hides 3 to 5"},
        {"first hint hides too many early", hint(6, 0, "P _ _ _ _ G  G _ _ _ _ G"), true,
         "level 6: the first hint hides 8 of 12 letters; at this point of the run it hides 3 to 5"},
        {"late first hint as generous as an early one", hint(95, 0, "B E R _ E _ U K  S E _ E L _ H  #T A _ G _ N"),
         true, "level 95: the first hint hides 6 of 21 letters; at this point of the run it hides 8 to 13"},
        // A puzzle's first hint leaves work to do.
        {"crossing hint leaving one digit", hint(104, 0, "9 3 _ 8"), true,
         "level 104: the first hint shows 3 of the 4 characters; it shows at most 2 and leaves the rest to work out"},
        {"puzzle hint showing every digit", hint(110, 0, "1 4 4"), true,
         "level 110: the first hint shows 3 of the 3 characters"},
        {"padlock hint giving the word away", hint(119, 0, "K _ E"), true,
         "level 119: the first hint shows 2 letters of the word KUE and so gives it away"},
        // The last of each kind needs every clue; the last crossing was once solved by any three of its four.
        {"last crossing with a clue to spare",
         [](Content& c) {
             // The solution is 6295. C × D = 45 makes C and D 5 and 9; A + C = 15 rules out C = 5,
             // as A would be 10, so C = 9, A = 6, D = 5, and B + D = 7 gives B = 2. A × B = 12 was
             // never used, so it is the spare clue the message names.
             c.puzzles[128].equations = {{{{"A", "B"}, {'*'}}, 12},
                                         {{{"C", "D"}, {'*'}}, 45},
                                         {{{"A", "C"}, {'+'}}, 15},
                                         {{{"B", "D"}, {'+'}}, 7}};
         },
         true, "level 128: the clue 'eq A × B = 12' is not needed: the last crossing needs every one of its clues"},
        {"last padlock with a clue to spare",
         [](Content& c) {
             // A clue holds the code tried, how many characters are in their right place, and how
             // many are in the code but elsewhere. Here the spare clue named is the added one
             // itself.
             c.puzzles[127].clues.push_back({"UVE", 0, 1});
         },
         true, "level 127: the clue 'clue UVE 0 1' is not needed: the last padlock needs every one of its clues"},
        {"last sum with an equation to spare",
         [](Content& c) {
             // Two basketballs making 18 fix 🏀 at 9 by themselves. The message therefore names an
             // older equation that this one made needless, and not the line added here.
             c.puzzles[126].equations.push_back({{{"🏀", "🏀"}, {'+'}}, 18});
         },
         true, "level 126: the clue 'eq ⚽ + 🏀 = 24' is not needed: the last picture sum needs every one of its clues"},
        {"no picture", [](Content& c) { c.pictures[7].frames.clear(); }, true, "level 7: no picture"},
        {"moving riddle picture", [](Content& c) { c.pictures[7].frames.push_back(c.pictures[7].frames[0]); }, true,
         "level 7: a question picture is one still frame"},
        {"motion picture without a caption", [](Content& c) { c.captions[109].clear(); }, true,
         "level 109: a motion picture needs a caption that says what to look for"},
        {"caption too long for its line",
         [](Content& c) { c.captions[109] = "Siapa yang bersembunyi di balik jam itu?"; }, true,
         "level 109: the caption 'Siapa yang bersembunyi di balik jam itu?' is longer than 34 characters"},
        {"find that is not in the picture", [](Content& c) { c.finds[113] = "🐙"; }, true,
         "level 113: the find '🐙' is no item of the picture"},
        {"caption on a riddle", [](Content& c) { c.captions[12] = "Apa ini?"; }, true,
         "level 12: only a motion picture has a caption and a find"},
        // The rules the start-up check leaves to the content tests.
        {"first hint hides too many", hint(83, 0, "T _ _ G  K _ _ O _ _  #N Y _ _ _ N G  B _ N _ _ N Y _"), false,
         "level 83: the first hint hides 13 characters, not 2 to 12"},
        {"first hint hides under a quarter", hint(8, 0, "S I _ A T  G I _ I"), false,
         "level 8: the first hint hides 2 of 9 characters, not between a quarter and three fifths"},
        {"a whole word hidden", hint(9, 0, "E _  _ _ _  M A N I S"), false,
         "level 9: the first hint hides every character of the word TEH"},
        {"a first character more", hint(1, 0, "_ U _ A H  S _ K I T"), false,
         "levels 1-96: the first hint hides the first character of 11 words, not 10"},
        {"second hint shows all on 50", hint(50, 1, "T E R I M A  K A S I H"), false,
         "level 50: the second hint hides 0 characters, not 1 to 5"},
        {"second hint shows too few more", [](Content& c) { c.hints[50][1] = c.hints[50][0]; }, false,
         "level 50: the second hint shows 0 more characters than the first, not 3 to 10"},
        {"a three-word break too many",
         [](Content& c) {
             // Breaks a rule about the whole run and not about this level: a three-word answer may
             // break its line, but the number of answers that do so is fixed. One more makes 15
             // instead of 14, and the message names the range of levels.
             c.hints[9] = {"E _  T E _  #M A N I _", "E S  T E H  #M A N I S"};
         },
         false, "levels 1-96: 15 answers of three words break the line, not 14"},
        {"answer counts", answer(17, "PENGANTIN_BARU", "P E _ G A _ T I N  B _ _ U", "P E N G A N T I N  B A R U"),
         false, "levels 1-96: 0 answers of 1 word(s), not 1"},
        {"sum hint hides the first", hint(98, 0, "_ 9"), false,
         "level 98: the first hint must show the first character"},
        {"crossing hint hides the last", hint(100, 0, "4 _ 2 _"), false,
         "level 100: a crossing's first hint must show the last character"},
        {"crossing hint hides three", hint(104, 0, "9 _ _ _"), false,
         "level 104: the first hint hides 3 characters, not one or two"},
        {"no sum or padlock hint shows the last",
         [](Content& c) {
             // The last character of each hint becomes a blank, which changes neither the length
             // nor the spacing. The rule is about the group: if no hint showed its last character,
             // or all did, a player could rely on it.
             for (int l = 97; l <= kLevels; ++l)
                 if (level_kind(l) == LevelKind::PictureSum || level_kind(l) == LevelKind::Padlock)
                     c.hints[l][0].back() = '_';
         },
         false,
         "levels 97-128: the first hints of some, not all or none, of the picture sums and padlocks show the last "
         "character (0 of 16 do)"},
        {"pale text", text_item(1, 180, 200, 20, 0xDDDDDD, "ya"), false, "level 1: picture text 'ya' is too pale"},
        {"text out of the box", text_item(1, 350, 200, 20, 0x000000, "TERLALU"), false,
         "level 1: picture item 'TERLALU' reaches out"},
        {"text giving a word away", text_item(1, 180, 200, 20, 0x000000, "sakit"), false,
         "level 1: the picture text 'sakit' gives away the word SAKIT"},
        {"long text", text_item(1, 180, 200, 8, 0x000000, "ini teks yang terlalu panjang"), false,
         "is longer than 24 characters"},
        {"emoji that is a letter", [](Content& c) { c.pictures[1].frames[0][0].text = "A"; }, false,
         "level 1: emoji item 'A' is not an emoji"},
        {"motion picture standing still",
         [](Content& c) {
             // Every frame becomes a copy of the first. The first pair compared, frames 1 and 2,
             // is already enough to break the rule.
             auto& f = c.pictures[105].frames;
             for (auto& fr : f) fr = f[0];
         },
         false, "level 105: motion frames 1 and 2 are the same"},
        {"find in view all the time",
         [](Content& c) {
             // Pins the cat at one height in every frame, so that it never leaves the view. The
             // rule needs time both with the find in view and without it, or there would be no
             // moment to catch.
             for (auto& f : c.pictures[101].frames)
                 for (auto& it : f)
                     if (it.text == "🐱") it.y = 40;
         },
         false,
         "level 101: the find '🐱' is in view in 160 of its 160 frames: it is out of view for less than a second"},
        {"motion picture with nothing to find",
         [](Content& c) {
             // The same things in every frame, only moved about: the rabbit
             // stays behind the moon.
             auto& f = c.pictures[105].frames;
             // Frame i is the first frame with item 2 at x = 20 + i, so x runs from 20 to 199 over
             // the 180 frames. Neighbouring frames thus differ and the rule against equal frames
             // stays kept, which leaves the hidden find as the fault.
             for (size_t i = 0; i < f.size(); ++i) {
                 f[i] = f[0];
                 f[i][2].x = static_cast<int>(20 + i);
             }
         },
         false,
         "level 105: the find '🐰' is in view in 0 of its 180 frames, less than a third: a hold seldom catches it"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new copy for each row, so that edits do not pile up and the shared content stays whole
        // for the other tests.
        Content c = game_content();
        r.edit(c);
        auto breaks = content_rule_breaks(c);
        const std::string all = joined(breaks);
        // Looks for the message among all the breaks, since one edit may break several rules at
        // once. The full list is printed on failure.
        EXPECT_NE(all.find(r.message), std::string::npos) << all;
        std::string error;
        // The start-up check must refuse exactly the rows marked for it.
        EXPECT_EQ(!check_content(c, error), r.at_start) << error;
        if (r.at_start) {
            // Stricter than the search above: the start-up check's own message must hold this
            // rule, so a row whose edit breaks several rules also pins which of them is reported.
            EXPECT_NE(error.find(r.message), std::string::npos) << error;
        }
    }
}

// Earlier in its run a puzzle may give a clue to spare: only the last of each
// kind must need every one.
TEST(ContentRules, ASpareClueBeforeTheLastOfItsKindIsTaken) {
    // Each of the three levels comes before the last of its kind, which the test above shows to be
    // 126 for the sums, 127 for the padlocks and 128 for the crossings.
    Content c = game_content();
    c.puzzles[122].equations.push_back({{{"🎁", "🎂"}, {'+'}}, 19});
    c.puzzles[123].clues.push_back({"TAX", 2, 0});
    c.puzzles[124].equations.push_back({{{"A", "B"}, {'+'}}, 6});
    // Shows that the added clues are really spare: each agrees with the puzzle's solution and
    // leaves it the only one. A clue that contradicted it would give 0 here, and the check below
    // would then fail for another reason.
    for (int l : {122, 123, 124}) ASSERT_EQ(solve(c.puzzles[static_cast<size_t>(l)]).count, 1) << l;
    std::string error;
    EXPECT_TRUE(check_content(c, error)) << error;
}

// Goes through the files and the loader, where the test of broken content edits the loaded data.
// It can therefore reach faults of form that loaded content cannot show, such as a cut line or a
// level given twice.
TEST(ContentFiles, BrokenFilesAreRefusedWithTheLineOrLevel) {
    const struct {
        const char* name;
        const char* file;
        // Must occur once in the whole file, which is why several rows carry a tab, a line end or
        // a level number along with the text they change.
        const char* from;
        const char* to;
        const char* message;
    } rows[] = {
        {"sum with a dangling operator", "puzzles.txt", "eq 🐱 + 🐱 = 16", "eq 🐱 + = 16", "puzzles.txt line "},
        {"sum without its question", "puzzles.txt", "ask 🐱 × 🐶 × 🐭\n", "",
         "the picture sum of level 110 needs 'eq' lines and an 'ask' line"},
        {"padlock with an impossible score", "puzzles.txt", "clue 610 1 0", "clue 610 2 1",
         "a score that no code can give"},
        {"padlock mixing letters and digits", "puzzles.txt", "clue KYL 1 0", "clue K7L 1 0",
         "three digits or three capital letters"},
        {"crossing clue on one cell", "puzzles.txt", "eq A × B = 28", "eq A × A = 28", "joins two different cells"},
        {"sum mixing × and +", "puzzles.txt", "ask 🐟 × 🐙", "ask 🐟 × 🐙 + 🦀",
         "level 118: the line '🐟 × 🐙 + 🦀 = ?' mixes × with + or -; the picture has no brackets"},
        {"puzzle on a riddle level", "puzzles.txt", "sum 98\n", "sum 96\n", "level 96 is not a level of that kind"},
        {"puzzle missing", "puzzles.txt", "cross 128\n", "cross 124\n", "level 124 given twice"},
        {"a second caption", "pictures.txt", "find 🐭\n", "find 🐭\ncaption Lagi\n",
         "a second 'caption' line for picture 109"},
        {"picture given twice", "pictures.txt", "picture 1\n", "picture 1\ntext 10 10 10 #000000 a\npicture 98\n",
         "the picture of level 98 is drawn from its puzzle"},
        {"answer missing", "answers.tsv", "7\tKAMAR_MANDI\n", "", "answers.tsv: level 7 has no answer"},
        {"hint line cut", "hints.tsv", "\tR U M A H  S A K I T\n", "\n",
         "hints.tsv line 2: expected LEVEL<TAB>FIRST<TAB>SECOND"},
        {"wrong answer", "answers.tsv", "112\t7153", "112\t7135",
         "level 112: first hint does not write out the answer '7135'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        d.edit(r.file, r.from, r.to);
        std::string error;
        EXPECT_FALSE(load_content(d.dir.path(), error).has_value());
        // Only part of the message is compared here; EveryRuleNamesItsFileAndLine checks that a
        // message begins with its file and line.
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
    }
}

namespace {
// The line of the last occurrence of `anchor` in text, from 1.
int line_of(const std::string& text, const std::string& anchor) {
    // Takes the last occurrence because of the rows that give a level twice: after "cross 128"
    // becomes "cross 124" the file has two such lines, and the fault lies on the later one.
    const size_t at = text.rfind(anchor);
    EXPECT_NE(at, std::string::npos) << anchor;
    return at == std::string::npos
        ? 0
        : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
}  // namespace

// Runs the built program itself, to see what load_content alone cannot show: the exit status, what
// goes to each stream, and that nothing is left on disk.
TEST(ContentFiles, TheGameRefusesBrokenContentAtStart) {
    const struct {
        const char* name;
        const char* file;
        // Strings and not char pointers, because one row holds a NUL, at which a pointer would end
        // the text. That row gives its length, 12, for the same reason.
        std::string from, to;
        const char* anchor;  // on the line named
        std::string message;
    } rows[] = {
        {"a puzzle with no solution", "puzzles.txt", "eq 🍎 + 🍌 + 🍌 = 19", "eq 🍎 + 🍌 + 🍌 = 21", "sum 98\n",
         "level 98: the puzzle has no solution"},
        // Printed whole: the NUL neither ends the message nor reaches the terminal.
        {"a NUL in an answer", "answers.tsv", "3\tBUKU_TULIS", std::string("3\tBUKU\0TULIS", 12), "3\tBUKU",
         "level 3: answer 'BUKU\\x00TULIS' has a character the keyboard cannot type"},
        {"a clue not needed", "puzzles.txt", "cross 128\neq A × B = 12\n", "cross 128\neq A × B = 12\neq C × D = 45\n",
         "cross 128\n",
         "level 128: the clue 'eq A × B = 12' is not needed: the last crossing needs every one of its clues"},
        {"a first hint that gives its word away", "hints.tsv", "119\tK _ _\t", "119\tK _ E\t", "119\tK",
         "level 119: the first hint shows 2 letters of the word KUE and so gives it away; it shows only the first"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        d.edit(r.file, r.from, r.to);
        TempDir run;
        // If the game did start, the state command would print a line, so the empty output checked
        // below shows that the script was never run.
        run.write("script.txt", "frames 1\nstate\n");
        // The paths are in single quotes for the shell, so a space in one does no harm; a single
        // quote in a path would break the command.
        std::string cmd = std::string("'") + TERKA_BINARY + "' --headless --data-dir '" +
            (run.path() / "data").string() + "' --content '" + d.dir.path().string() + "' --script '" +
            (run.path() / "script.txt").string() + "' >'" + (run.path() / "out.txt").string() + "' 2>'" +
            (run.path() / "err.txt").string() + "'";
        int rc = std::system(cmd.c_str());
        // std::system gives a wait status and not the exit code. WEXITSTATUS has a meaning only
        // after a normal exit, so a crash by a signal has to stop the test here.
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 1);
        EXPECT_EQ(run.read("out.txt"), "");
        // Compares the whole of the error stream, so a second message or a stray warning fails
        // too. The line number is worked out from the edited copy and not written in the table, so
        // lines added to the content do not upset the rows.
        EXPECT_EQ(run.read("err.txt"),
                  "terka: the level content is broken: " + std::string(r.file) + " line " +
                      std::to_string(line_of(d.dir.read(r.file), r.anchor)) + ": " + r.message + "\n");
        // The test names this folder on the command line but does not create it, so if it is there
        // the program made it. Content has to be checked before the data folder is set up.
        EXPECT_FALSE(fs::exists(run.path() / "data")) << "a refused start made the data folder";
    }
}

// Every refusal names the file and the line that holds the fault, whichever
// rule it breaks: those of each file's form and those of a level's entries.
TEST(ContentFiles, EveryRuleNamesItsFileAndLine) {
    // The line named is not always the line edited. A fault of a whole puzzle or picture is
    // reported at its heading: with an equation of level 98 changed so that no solution is left,
    // the message points to "sum 98".
    const struct {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* at_file;  // the file named
        const char* anchor;  // on the line named (its last occurrence); null: no line holds it
        const char* message;
    } rows[] = {
        {"an answer's form", "answers.tsv", "3\tBUKU_TULIS", "3\tBUKU__TULIS", "answers.tsv", "3\tBUKU__TULIS",
         "level 3: answer 'BUKU__TULIS' has \"_\" at an end or two in a row"},
        {"a hint of another answer", "hints.tsv", "2\tK A _ _ L  S _ L A M", "2\tK A _ _ L  S _ L A X", "hints.tsv",
         "2\tK A _ _ L  S _ L A X", "level 2: first hint does not write out the answer 'KAPAL_SELAM'"},
        {"a picture's form", "pictures.txt", "picture 7\n", "picture 7\nframe\nframe\n", "pictures.txt", "picture 7\n",
         "level 7: a picture frame with nothing in it"},
        {"a puzzle's solution", "puzzles.txt", "eq 🍎 + 🍌 + 🍌 = 19", "eq 🍎 + 🍌 + 🍌 = 21", "puzzles.txt", "sum 98\n",
         "level 98: the puzzle has no solution"},
        {"a puzzle left unfinished", "puzzles.txt", "ask 🚗 + 🚲 + 🛴\n", "", "puzzles.txt", "sum 102\n",
         "the picture sum of level 102 needs"},
        {"a puzzle past the last level", "puzzles.txt", "sum 98\n", "sum 999\n", "puzzles.txt", "sum 999\n",
         "not a level number: 999"},
        {"a puzzle given twice", "puzzles.txt", "cross 128\n", "cross 124\n", "puzzles.txt", "cross 124\n",
         "level 124 given twice (first on line "},
        {"a puzzle level's picture", "pictures.txt", "picture 1\n", "picture 98\ntext 10 10 10 #000000 a\npicture 1\n",
         "pictures.txt", "picture 98\n", "the picture of level 98 is drawn from its puzzle (puzzles.txt line "},
        {"an unknown puzzle line", "puzzles.txt", "eq A × B = 28", "bogus A", "puzzles.txt", "bogus A",
         "unknown line 'bogus' here"},
        {"a level number not one", "hints.tsv", "2\tK A _ _ L  S _ L A M", "2x\tK A _ _ L  S _ L A M", "hints.tsv",
         "2x\t", "not a level number: '2x'"},
        {"a level left out", "answers.tsv", "7\tKAMAR_MANDI\n", "", "answers.tsv", nullptr, "level 7 has no answer"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        d.edit(r.file, r.from, r.to);
        std::string error;
        EXPECT_FALSE(load_content(d.dir.path(), error).has_value());
        // Gives for example "answers.tsv: " when the anchor is null, as for a level left out, and
        // the file with " line N" before the colon otherwise.
        const std::string at = std::string(r.at_file) +
            (r.anchor ? " line " + std::to_string(line_of(d.dir.read(r.at_file), r.anchor)) : "") + ": ";
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the place.
        EXPECT_EQ(error.rfind(at, 0), 0u) << error;
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
    }
}

// What a fault quotes of the content is short and printable, however long
// the text or whatever bytes it holds.
TEST(ContentFiles, AFaultQuotesTheBadTextShortAndPrintable) {
    // 1 MiB is well under the 4 MiB limit on a content file, so the file is read and the long
    // answer itself is refused, not the file's size.
    const std::string megabyte(1u << 20, 'A');
    const struct {
        const char* name;
        const char* file;
        std::string from, to;
        // At most 80 characters of the bad text and then "...", with control bytes written as \x
        // and two hex digits.
        std::string shown;  // what the message quotes
    } rows[] = {
        {"a 1 MiB answer", "answers.tsv", "3\tBUKU_TULIS", "3\t" + megabyte, "'" + std::string(80, 'A') + "...'"},
        {"a NUL in an answer", "answers.tsv", "3\tBUKU_TULIS", std::string("3\tBUKU\0TULIS", 12), "'BUKU\\x00TULIS'"},
        {"controls in a level number", "pictures.txt", "picture 7\n", "picture 7\x1B[2J\n", "'7\\x1B[2J'"},
        {"a long item name", "pictures.txt", "emoji 104 120 72 🚪", std::string(500, 'z') + " 104 120 72 🚪",
         "'" + std::string(80, 'z') + "...'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        d.edit(r.file, r.from, r.to);
        std::string error;
        EXPECT_FALSE(load_content(d.dir.path(), error).has_value());
        EXPECT_NE(error.find(r.shown), std::string::npos) << error.substr(0, 300);
        // Bounds the message as a whole, so a long text cannot slip in outside the quotes. The
        // failure output is cut to 300 as well, or a failing row could print a megabyte.
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](char c) {
            // The cast matters where char is signed: the bytes of an emoji would be negative there
            // and would count as control characters. A line end also counts as one, so the message
            // has to be a single line.
            return static_cast<unsigned char>(c) < 0x20;
        })) << error.substr(0, 300);
    }
}

TEST(ContentFiles, AnEmojiTheFontCannotDrawIsRefusedWithItsLine) {
    const std::string umbrella = "emoji 110 107 90 ☂️";  // one line of a riddle picture
    const std::string apple = "eq 🍎 + 🍎 + 🍎 = 27";
    const struct {
        const char* name;
        const char* file;
        std::string from, to;
        std::string message;  // after "FILE line N: "; empty: the content is taken
    } rows[] = {
        {"an emoji past the font's", "pictures.txt", umbrella, "emoji 110 107 90 \U0001FAFF",
         "the emoji '\U0001FAFF' holds U+1FAFF, which the emoji font has no glyph for"},
        {"a private-use character", "pictures.txt", umbrella, "emoji 110 107 90 \uE000",
         "the emoji '\uE000' holds U+E000, a private-use character that no font here draws"},
        {"one of the font's own private-use glyphs", "pictures.txt", umbrella, "emoji 110 107 90 \U000FE4E5",
         "the emoji '\U000FE4E5' holds U+FE4E5, a private-use character that no font here draws"},
        {"a letter for an emoji", "pictures.txt", umbrella, "emoji 110 107 90 ☂️K",
         "the emoji '☂️K' holds U+004B, which the emoji font has no glyph for"},
        {"a cut UTF-8 sequence", "pictures.txt", umbrella, "emoji 110 107 90 \xF0\x9F\x8D", "not UTF-8"},
        {"an overlong slash", "pictures.txt", umbrella, "emoji 110 107 90 \xC0\xAF", "not UTF-8"},
        {"a surrogate", "hints.tsv", "R U M A H", "R U \xED\xA0\x80 A H", "not UTF-8"},
        {"a picture sum's picture", "puzzles.txt", apple, "eq \U0001FAFF + 🍎 + 🍎 = 27",
         "the emoji '\U0001FAFF' holds U+1FAFF, which the emoji font has no glyph for"},
        // What the font does draw: sequences joined by U+200D, a keycap, a flag, a skin tone.
        {"sequences the font has", "pictures.txt", umbrella,
         "emoji 110 107 90 👨‍👩‍👧1️⃣🇮🇩👍🏽", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        const std::string before = d.dir.read(r.file);
        const size_t at = before.find(r.from);
        ASSERT_NE(at, std::string::npos);
        // The line is counted in the text before the edit, as `from` is gone afterwards. It holds
        // for the edited file because these rows replace text within one line, and edit() makes
        // sure that the first match is the only one.
        const int line =
            1 + static_cast<int>(std::count(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        d.edit(r.file, r.from, r.to);
        std::string error;
        auto content = load_content(d.dir.path(), error);
        // The last row is the control: joined sequences, a keycap, a flag and a skin tone must be
        // accepted, so a check that refused every unusual character would fail here.
        if (r.message.empty()) {
            EXPECT_TRUE(content.has_value()) << error;
        } else {
            EXPECT_FALSE(content.has_value());
            // Compares the whole message, so the character named matters: for an umbrella followed
            // by K it is U+004B, the one without a glyph, and not the first of the item.
            EXPECT_EQ(error, std::string(r.file) + " line " + std::to_string(line) + ": " + r.message);
        }
    }
}

// The FIFO and the endless device also test that the loader looks at the kind of file before
// reading: a plain read of a FIFO without a writer would wait for ever, and /dev/zero has no end.
TEST(ContentFiles, OnlyARegularFileOfASaneSizeIsRead) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> make;
        const char* why;
    } rows[] = {
        {"a folder", "answers.tsv", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"a FIFO no one writes to", "hints.tsv", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"an endless device", "hints.tsv", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a file past 4 MiB", "pictures.txt",
         [](const fs::path& p) {
             // Appends to the real file a line longer than the limit by itself, so the file is too
             // large whatever its size was.
             std::ofstream(p, std::ios::app) << "# " << std::string(kMaxContentBytes, 'x') << "\n";
         },
         "larger than 4 MiB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ContentDir d;
        const fs::path p = d.dir.path() / r.file;
        // The folder, the FIFO and the link each need the name to be free, so the copied file goes
        // first. pictures.txt stays, as its row adds to it.
        if (std::string(r.file) != "pictures.txt") fs::remove(p);
        r.make(p);
        std::string error;
        EXPECT_FALSE(load_content(d.dir.path(), error).has_value());
        // A file that is never read has no line to name, so this message gives the full path and
        // the reason instead.
        EXPECT_EQ(error, "cannot read " + p.string() + ": " + r.why);
    }
    // The control: at the cap, the file is read (and its content checked).
    ContentDir d;
    const std::string pictures = d.dir.read("pictures.txt");
    // Pads the file with a comment line to exactly the limit. The 3 stands for "#", the space and
    // the closing line end: size + 2 + (limit - size - 3) + 1 = limit. Together with the row
    // above, this shows that the limit itself is still allowed.
    d.dir.write("pictures.txt", pictures + "# " + std::string(kMaxContentBytes - pictures.size() - 3, 'x') + "\n");
    ASSERT_EQ(fs::file_size(d.dir.path() / "pictures.txt"), kMaxContentBytes);
    std::string error;
    EXPECT_TRUE(load_content(d.dir.path(), error).has_value()) << error;
}

// The list the start-up check uses is the installed font's own: its cmap
// (format 12), read here byte by byte, has the same characters.
TEST(ContentFiles, TheEmojiListIsTheInstalledFonts) {
    const std::string font = read("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    // read() gives an empty string for a missing font, so this stops the test with a clear message
    // before at() would throw on the first offset.
    ASSERT_GT(font.size(), 12u) << "fonts-noto-color-emoji is a build dependency";
    // Numbers in a font file are big-endian, so the first byte is the high one: 0x01 0x02 gives
    // 258. The casts keep bytes above 0x7F from turning negative, and at() throws if a bad offset
    // leads past the end.
    auto u16 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(font.at(at)) << 8 |
                                     static_cast<unsigned char>(font.at(at + 1)));
    };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    size_t cmap = 0;
    // The table directory begins at byte 12 with 16 bytes an entry: the tag comes first and the
    // table's offset 8 bytes in. The number of entries is at byte 4.
    for (uint32_t i = 0; i < u16(4); ++i)
        if (font.compare(12 + 16 * i, 4, "cmap") == 0) cmap = u32(12 + 16 * i + 8);
    ASSERT_NE(cmap, 0u);
    size_t groups = 0;
    for (uint32_t i = 0; i < u16(cmap + 2); ++i) {
        // A subtable's offset counts from the start of the cmap table and not of the file, so
        // `cmap` has to be added.
        const size_t sub = cmap + u32(cmap + 4 + 8 * i + 4);
        // Platform 3 with encoding 10 is the mapping for all of Unicode. The emoji mostly lie past
        // U+FFFF, which a mapping of 16-bit characters cannot reach, so another subtable would not
        // do.
        if (u16(cmap + 4 + 8 * i) == 3 && u16(cmap + 4 + 8 * i + 2) == 10 && u16(sub) == 12) groups = sub;
    }
    ASSERT_NE(groups, 0u) << "no Unicode full-repertoire cmap";
    std::vector<bool> in_font(0x110000);
    // The number of groups is at byte 12 of the subtable, and the groups follow from byte 16, 12
    // bytes each: first character, last character, first glyph. The last character belongs to the
    // group, hence <=, and the bound 0x110000 keeps a bad group from writing past the vector.
    for (uint32_t g = 0; g < u32(groups + 12); ++g)
        for (uint32_t cp = u32(groups + 16 + 12 * g); cp <= u32(groups + 20 + 12 * g) && cp < 0x110000; ++cp)
            in_font[cp] = true;
    int differ = 0;
    for (char32_t cp = 0x20; cp < 0x110000; ++cp) {
        // Left out of the comparison because the two sides may differ here: the font has
        // private-use glyphs of its own, such as U+FE4E5, that the content check refuses all the
        // same.
        const bool private_use = (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
        // The order of the conditions matters: differ goes up only for a real difference, and it
        // goes on counting after the first five have been printed, so a wholly wrong list does not
        // flood the output.
        if (!private_use && emoji_font_has(cp) != in_font[cp] && ++differ <= 5)
            ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(cp);
    }
    EXPECT_EQ(differ, 0) << "remake src/content/emoji_font_table.inc";
    // Guards against an empty agreement: had the reader found nothing and the list been empty too,
    // the comparison above would have passed.
    EXPECT_TRUE(in_font[0x1F600]) << "the reader found the font's characters";
}
