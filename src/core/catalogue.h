#pragma once
// Levels, their kinds and screens, and the fixed screen order.
#include <array>
#include <string_view>

inline constexpr int kLevels = 128;

enum class LevelKind { Riddle, Motion, PictureSum, Padlock, Crossing };

constexpr bool is_level(long long l) { return l >= 1 && l <= kLevels; }

constexpr LevelKind level_kind(int level) {
    if (level <= 96) return LevelKind::Riddle;
    switch ((level - 97) % 4) {
        case 0: return LevelKind::Motion;
        case 1: return LevelKind::PictureSum;
        case 2: return LevelKind::Padlock;
        default: return LevelKind::Crossing;
    }
}

// The screen on which a level is played.
std::string_view level_screen(int level);

// The level button's type name: o_nlv_111111111111 ... o_nlv16_8.
std::string_view level_button_type(int level);

// The screen order. The twelve play screens must stand together in this run;
// the title and the level map come before it and the results after, so Back
// through o_back on the level map reaches the title.
inline constexpr std::array<std::string_view, 15> kScreenOrder = {
    "r_home",  "r_level", "r_soal",  "r_soal2", "r_soal3",    "r_soal4",  "r_soal5", "r_soal6",
    "r_soal7", "r_soal8", "r_gerak", "r_m_gambar", "r_gembok", "r_silang", "r_SKOR",
};

// The eleven screens where an answer is typed.
bool is_answer_screen(std::string_view screen);
bool is_riddle_screen(std::string_view screen);  // r_soal to r_soal8
