#pragma once
// The bar at the top of every level screen: a back button, for phones without
// a back key, and the number of the level being played.
#include <string>
#include <string_view>

#include "core/buttons.h"

namespace type {
inline constexpr std::string_view kKembali = "o_kembali";
inline constexpr std::string_view kKePeta = "o_ke_peta";
inline constexpr std::string_view kNomorLevel = "o_nomor_level";
}  // namespace type

namespace level_bar {
inline constexpr double kBackX = 8, kBackY = 8;  // top left of the back button
inline constexpr double kNumberY = 22;  // top of "Level 12", centred on the display
inline constexpr double kBottom = 72;  // nothing of the level stands above this
inline constexpr std::uint32_t kNumberColour = 0x24324A;
}  // namespace level_bar

extern const Sprite spr_kembali, spr_ke_peta;

// Runs the Back action of the back-key entity of the current screen, as the
// back key would.
void run_back_keys(World& w);

// o_kembali and o_ke_peta: the standard look; the release does what the
// screen's back key does.
class BackButton : public StandardButton {
public:
    BackButton(Game& game, std::string_view type, const Sprite* sprite);
    void on_release() override;
    // Enter takes the results' way on to the map; the arrow is Escape's.
    bool presses_on(int key) const override { return key == keycode::kEnter && type_name() == type::kKePeta; }
};

// o_nomor_level: "Level N" for the level in skor, in a state of its own, so
// that the shared drawing state the rules rely on is left as it was.
class LevelNumber : public GameEntity {
public:
    explicit LevelNumber(Game& game);
    void on_draw() override;
    static std::string text(long long skor);
};
