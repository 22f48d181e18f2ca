/*
 * Maps level numbers to screen and button names, and screen names back to their kind; the kinds
 * come from kKinds, the button names from a table built on first use.
 */
#include "core/catalogue.h"

#include <algorithm>
#include <string>

namespace {
std::array<std::string, kLevels + 1> make_button_names() {
    static constexpr const char* first_row[8] = {
        "o_nlv_111111111111", "o_nlv_222222222", "o_nlv_3333333333", "o_nlv_444444444",
        "o_nlv_555555555",    "o_nlv_6666666",   "o_nlv_77777777",   "o_nlv_8888888",
    };
    std::array<std::string, kLevels + 1> names;
    for (int l = 1; l <= kLevels; ++l) {
        // Rows of eight: level 9 gives n = 2, m = 1, so "o_nlv2_1".
        int n = (l - 1) / 8 + 1, m = (l - 1) % 8 + 1;
        names[l] = n == 1 ? first_row[m - 1] : "o_nlv" + std::to_string(n) + "_" + std::to_string(m);
    }
    return names;
}
}  // namespace

std::string_view level_screen(int level) {
    const KindInfo& k = level_kind_info(level);
    // A level outside every kind numbers 0; raising it to 1 keeps n - 1 from wrapping and gives
    // r_soal.
    int n = std::max(kind_number(k, level), 1);
    return k.screens[static_cast<size_t>(n - 1) % k.screens.size()];
}

std::string_view next_level_screen(long long skor) {
    return is_level(skor) ? level_screen(static_cast<int>(skor)) : screen::kSkor;
}

const KindInfo* screen_kind(std::string_view s) {
    for (const KindInfo& k : kKinds)
        if (std::find(k.screens.begin(), k.screens.end(), s) != k.screens.end()) return &k;
    return nullptr;
}

std::string_view level_button_type(int level) {
    // Static because the returned views point into these strings; at() throws past kLevels, and
    // level 0 is empty.
    static const auto names = make_button_names();
    return names.at(static_cast<size_t>(level));
}

bool is_riddle_screen(std::string_view s) {
    const KindInfo* k = screen_kind(s);
    return k && k->kind == LevelKind::Riddle;
}

bool is_answer_screen(std::string_view s) {
    const KindInfo* k = screen_kind(s);
    return k && k->typed;
}
