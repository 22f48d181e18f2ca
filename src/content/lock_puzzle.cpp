// The padlocks: a code of three digits or three capital letters, found from
// tried codes and what each scored.
//     lock LEVEL
//     clue 682 1 0     1 symbol right and in place, 0 right but misplaced
#include <algorithm>

#include "content/fields.h"
#include "content/puzzle_kinds.h"
#include "content/puzzle_picture.h"

namespace {
// The padlocks up to this level take digits; the later ones capital letters.
constexpr int kLastDigitPadlock = 111;

bool of_digits(const std::string& guess) { return guess[0] <= '9'; }

std::string read_clue(const Words& w, Puzzle& p) {
    if (w.size() != 4 || w[1].size() != 3 || !is_puzzle_number(w[2]) || !is_puzzle_number(w[3]) || w[2].size() > 1 ||
        w[3].size() > 1)
        return "expected 'clue GUESS IN_PLACE MISPLACED' with a guess of three symbols";
    LockClue c{w[1], std::stoi(w[2]), std::stoi(w[3])};
    const bool digits = all_digits(c.guess);
    if (!digits && !all_capitals(c.guess)) return "a guess is three digits or three capital letters";
    if (!p.clues.empty() && digits != of_digits(p.clues[0].guess))
        return "a padlock's guesses are all digits or all letters";
    if (c.guess[0] == c.guess[1] || c.guess[0] == c.guess[2] || c.guess[1] == c.guess[2])
        return "a guess repeats a symbol";
    if (c.in_place + c.misplaced > 3 || c.in_place == 3 || (c.in_place == 2 && c.misplaced == 1))
        return "a score that no code can give";
    p.clues.push_back(c);
    return "";
}

constexpr PuzzleLine kLines[] = {{"clue", read_clue}};

std::string incomplete(const Puzzle& p, int level) {
    return p.clues.empty() ? "the puzzle of level " + std::to_string(level) + " has no clues" : "";
}

// How often ch stands in the first `set` symbols of a three-symbol code.
int count_in(const std::string& code, int set, char ch) {
    int n = 0;
    for (int k = 0; k < set; ++k) n += code[static_cast<size_t>(k)] == ch;
    return n;
}

// What a guess scores against the first `set` symbols of a code: in place,
// and in common (a repeated symbol counts as often as it stands in both).
// Run for every code at each start: no allocation.
void score(const std::string& guess, const std::string& code, int set, int& in_place, int& common) {
    in_place = 0;
    common = 0;
    for (int k = 0; k < set; ++k) in_place += guess[static_cast<size_t>(k)] == code[static_cast<size_t>(k)];
    for (size_t i = 0; i < 3; ++i) {
        char ch = guess[i];
        if ((i > 0 && guess[0] == ch) || (i > 1 && guess[1] == ch)) continue;  // counted already
        common += std::min(count_in(guess, 3, ch), count_in(code, set, ch));
    }
}

// The first `set` symbols of code can still give each clue its scores: each
// symbol added raises the count in place, and the count of symbols in
// common, by one at most. With all three set, they give them exactly.
bool could_be(const Puzzle& p, const std::string& code, int set) {
    for (const auto& clue : p.clues) {
        int in = 0, common = 0;
        score(clue.guess, code, set, in, common);
        const int right = clue.in_place + clue.misplaced;
        if (in > clue.in_place || in + (3 - set) < clue.in_place) return false;
        if (common > right || common + (3 - set) < right) return false;
    }
    return true;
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
    const std::string alphabet = is_digit(p.clues[0].guess[0]) ? "0123456789" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string code(3, ' ');
    for (char a : alphabet) {
        code[0] = a;
        if (!could_be(p, code, 1)) continue;
        for (char b : alphabet) {
            code[1] = b;
            if (!could_be(p, code, 2)) continue;
            for (char c : alphabet) {
                code[2] = c;
                if (!could_be(p, code, 3)) continue;
                if (s.count == 0) s.answer = code;
                if (++s.count >= 2) return s;
            }
        }
    }
    return s;
}

// The score of a clue, in two short lines of words.
std::vector<std::string> clue_lines(const LockClue& c) {
    const std::string kind = of_digits(c.guess) ? "angka" : "huruf";
    static const char* counts[] = {"", "Satu", "Dua", "Tiga"};
    int right = c.in_place + c.misplaced;
    if (right == 0) return {"Tidak ada", "yang benar"};
    std::string first = std::string(counts[right]) + " " + kind + " benar";
    if (c.misplaced == 0) return {first, "dan tepat posisinya"};
    if (c.in_place == 0) return {first, "tetapi salah posisi"};
    return {first + ",", "satu tepat posisinya"};
}

std::string spaced(const std::string& code) {
    std::string s;
    for (char c : code) {
        if (!s.empty()) s += ' ';
        s += c;
    }
    return s;
}

constexpr std::uint32_t kClueInk = 0x1F618D;

// A padlock by the question; each tried code, and its score beside it.
void lay_out(const Puzzle& p, std::vector<PictureItem>& items) {
    items.push_back(picture_text(160, kAskY + 2, kAskSize + 1, kLabel, "Tebak kode gemboknya"));
    items.push_back(picture_emoji(336, 22, 30, "\xF0\x9F\x94\x92"));  // 🔒
    const int rows = static_cast<int>(p.clues.size());
    const int top = 36;
    const int row_h = std::min(48, (kPictureHeight - top - 4) / std::max(rows, 1));
    for (int r = 0; r < rows; ++r) {
        const auto& c = p.clues[static_cast<size_t>(r)];
        int y = top + row_h * r + row_h / 2;
        items.push_back(picture_text(62, y, 28, kInk, spaced(c.guess)));
        auto lines = clue_lines(c);
        // As large as two lines of a row allow, to be read on a narrow phone
        // too; the rows' inks take turns, so that each score's two lines
        // read as one.
        const std::uint32_t ink = r % 2 ? kClueInk : kLabel;
        items.push_back(picture_text(222, y - 10, 18, ink, lines[0]));
        items.push_back(picture_text(222, y + 10, 18, ink, lines[1]));
    }
}

std::string answer_form(int level, const std::string& a) {
    const bool digits = level <= kLastDigitPadlock;
    if (a.size() != 3 || !(digits ? all_digits(a) : all_capitals(a)))
        return std::string("a padlock's answer here is three ") + (digits ? "digits" : "capital letters") + ", not " +
            quoted(a);
    return "";
}
}  // namespace

extern const PuzzleKindDef kLockPuzzle = {"lock",     "padlock", LevelKind::Padlock, kLines, incomplete,
                                          solve_lock, lay_out,   answer_form,        false};
