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

// The screens, by name.
namespace screen {
inline constexpr std::string_view kHome = "r_home";    // the title
inline constexpr std::string_view kLevel = "r_level";  // the level map
// The eight riddle screens, r_soal to r_soal8; the levels take them in turn.
inline constexpr std::array<std::string_view, 8> kSoal = {"r_soal",  "r_soal2", "r_soal3", "r_soal4",
                                                          "r_soal5", "r_soal6", "r_soal7", "r_soal8"};
inline constexpr std::string_view kGerak = "r_gerak";        // the motion levels
inline constexpr std::string_view kMGambar = "r_m_gambar";  // the picture sums
inline constexpr std::string_view kGembok = "r_gembok";      // the padlocks
inline constexpr std::string_view kSilang = "r_silang";      // the crossings
inline constexpr std::string_view kSkor = "r_SKOR";          // the results
}  // namespace screen

// The screen order. The twelve play screens must stand together in this run;
// the title and the level map come before it and the results after, so Back
// through o_back on the level map reaches the title.
inline constexpr std::array<std::string_view, 15> kScreenOrder = {
    screen::kHome,    screen::kLevel,   screen::kSoal[0], screen::kSoal[1], screen::kSoal[2],
    screen::kSoal[3], screen::kSoal[4], screen::kSoal[5], screen::kSoal[6], screen::kSoal[7],
    screen::kGerak,   screen::kMGambar, screen::kGembok,  screen::kSilang,  screen::kSkor,
};

// The eleven screens where an answer is typed.
bool is_answer_screen(std::string_view screen);
bool is_riddle_screen(std::string_view screen);  // r_soal to r_soal8
