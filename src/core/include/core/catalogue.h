#pragma once
// Levels, their kinds and screens, every screen, and the run of play.
#include <array>
#include <span>
#include <string_view>

inline constexpr int kLevels = 128;

enum class LevelKind { Riddle, Motion, PictureSum, Padlock, Crossing };

constexpr bool is_level(long long l) { return l >= 1 && l <= kLevels; }

// The screens, by name.
namespace screen {
inline constexpr std::string_view kHome = "r_home";  // the title
inline constexpr std::string_view kLevel = "r_level";  // the level map
// The eight riddle screens, r_soal to r_soal8; the levels take them in turn.
inline constexpr std::array<std::string_view, 8> kSoal = {"r_soal",  "r_soal2", "r_soal3", "r_soal4",
                                                          "r_soal5", "r_soal6", "r_soal7", "r_soal8"};
inline constexpr std::string_view kGerak = "r_gerak";  // the motion levels
inline constexpr std::string_view kMGambar = "r_m_gambar";  // the picture sums
inline constexpr std::string_view kGembok = "r_gembok";  // the padlocks
inline constexpr std::string_view kSilang = "r_silang";  // the crossings
inline constexpr std::string_view kSkor = "r_SKOR";  // the results
}  // namespace screen

// The kinds of level, the one place that says which levels are of which kind
// and where each is played: levels first, first + step, ... (count of them);
// the n-th of a kind is played on screens[(n - 1) % screens.size()].
struct KindInfo {
    LevelKind kind;
    int first, step, count;
    std::span<const std::string_view> screens;
    bool typed;  // an answer is typed; the motion levels only move on
};
inline constexpr std::string_view kGerakScreens[] = {screen::kGerak};
inline constexpr std::string_view kMGambarScreens[] = {screen::kMGambar};
inline constexpr std::string_view kGembokScreens[] = {screen::kGembok};
inline constexpr std::string_view kSilangScreens[] = {screen::kSilang};
inline constexpr std::array<KindInfo, 5> kKinds = {{
    {LevelKind::Riddle, 1, 1, 96, screen::kSoal, true},
    {LevelKind::Motion, 97, 4, 8, kGerakScreens, false},
    {LevelKind::PictureSum, 98, 4, 8, kMGambarScreens, true},
    {LevelKind::Padlock, 99, 4, 8, kGembokScreens, true},
    {LevelKind::Crossing, 100, 4, 8, kSilangScreens, true},
}};

constexpr const KindInfo& kind_info(LevelKind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// Which of its kind a level is: 1 for the first; 0 when it is not of the kind.
constexpr int kind_number(const KindInfo& k, long long level) {
    long long d = level - k.first;
    if (d < 0 || d % k.step != 0 || d / k.step >= k.count) return 0;
    return static_cast<int>(d / k.step + 1);
}
// The level that is the n-th (from 1) of a kind.
constexpr int kind_level(const KindInfo& k, int n) { return k.first + k.step * (n - 1); }

constexpr const KindInfo& level_kind_info(int level) {
    for (const KindInfo& k : kKinds)
        if (kind_number(k, level)) return k;
    return kKinds[0];
}
constexpr LevelKind level_kind(int level) { return level_kind_info(level).kind; }

// The screen on which a level is played.
std::string_view level_screen(int level);
// The kind played on a screen; nothing but the level screens has one.
const KindInfo* screen_kind(std::string_view screen);

// The level button's type name: o_nlv_111111111111 ... o_nlv16_8.
std::string_view level_button_type(int level);

// Where play goes once skor has been raised past a level: the next level's
// own screen, and after the last level the results.
std::string_view next_level_screen(long long skor);

// Every screen of the game. Screens are reached by name; only those in the
// run of play below also have a next and a previous one.
inline constexpr std::array<std::string_view, 15> kScreens = {
    screen::kHome,    screen::kLevel,   screen::kSoal[0], screen::kSoal[1], screen::kSoal[2],
    screen::kSoal[3], screen::kSoal[4], screen::kSoal[5], screen::kSoal[6], screen::kSoal[7],
    screen::kGerak,   screen::kMGambar, screen::kGembok,  screen::kSilang,  screen::kSkor,
};
// The run of play, which next-screen and previous-screen changes follow. The
// twelve play screens must stand together in it; the title and the level map
// come before them and the results after, so that Back through o_back on the
// level map reaches the title.
inline constexpr std::array<std::string_view, 15> kRunOfPlay = {
    screen::kHome,    screen::kLevel,   screen::kSoal[0], screen::kSoal[1], screen::kSoal[2],
    screen::kSoal[3], screen::kSoal[4], screen::kSoal[5], screen::kSoal[6], screen::kSoal[7],
    screen::kGerak,   screen::kMGambar, screen::kGembok,  screen::kSilang,  screen::kSkor,
};

// The eleven screens where an answer is typed.
bool is_answer_screen(std::string_view screen);
bool is_riddle_screen(std::string_view screen);  // r_soal to r_soal8
