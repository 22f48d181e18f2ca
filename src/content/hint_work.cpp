#include "content/hint_work.h"

#include <algorithm>
#include <cmath>

#include "content/fields.h"
#include "core/catalogue.h"

namespace {
// The share of letters a riddle's first hint hides: from a quarter to
// nine twentieths on the first riddle, rising evenly to two fifths to three
// fifths on the last.
constexpr double kFirstLow = 0.25, kLastLow = 0.40, kBandWidth = 0.20;

int hidden_in(const std::string& hint) { return static_cast<int>(std::count(hint.begin(), hint.end(), '_')); }
int shown_in(const std::string& hint) {
    return static_cast<int>(
        std::count_if(hint.begin(), hint.end(), [](char c) { return is_capital(c) || is_digit(c); }));
}

std::string riddle_share_problem(int level, const std::string& answer, const std::string& first) {
    const KindInfo& k = kind_info(LevelKind::Riddle);
    const double along = static_cast<double>(kind_number(k, level) - 1) / (k.count - 1);
    const double low = kFirstLow + (kLastLow - kFirstLow) * along;
    const int letters = static_cast<int>(answer.size() - std::count(answer.begin(), answer.end(), '_'));
    // Whole letters: the nearest counts to the band's ends.
    const int fewest = static_cast<int>(std::lround(low * letters));
    const int most = static_cast<int>(std::lround((low + kBandWidth) * letters));
    const int hidden = hidden_in(first);
    if (hidden >= fewest && hidden <= most) return "";
    return "the first hint hides " + std::to_string(hidden) + " of " + std::to_string(letters) +
        " letters; at this point of the run it hides " + std::to_string(fewest) + " to " + std::to_string(most);
}

// Two of three letters give a short word away; three of four digits leave
// one to try.
std::string puzzle_work_problem(const std::string& answer, const std::string& first) {
    const int shown = shown_in(first);
    const int size = static_cast<int>(answer.size());
    if (all_capitals(answer) && shown > 1)
        return "the first hint shows " + std::to_string(shown) + " letters of the word " + answer +
            " and so gives it away; it shows only the first";
    const int most = (size + 1) / 2;
    if (shown > most)
        return "the first hint shows " + std::to_string(shown) + " of the " + std::to_string(size) +
            " characters; it shows at most " + std::to_string(most) + " and leaves the rest to work out";
    return "";
}
}  // namespace

std::string first_hint_work_problem(int level, const std::string& answer, const std::string& first_hint) {
    switch (level_kind(level)) {
        case LevelKind::Riddle: return riddle_share_problem(level, answer, first_hint);
        case LevelKind::Motion: return "";
        default: return puzzle_work_problem(answer, first_hint);
    }
}
