#pragma once
// The share button: a player stuck on a level sends its question picture to a
// friend, with a line asking for help.
#include <string>
#include <string_view>

#include "core/buttons.h"
#include "core/level_bar.h"

namespace type {
inline constexpr std::string_view kBagikan = "o_bagikan";
}  // namespace type

namespace share_layout {
// The level bar's top right, the back button's mirror: above the picture
// card, and outside the hint board (only its curtain dims it, as it dims the
// back button).
inline constexpr double kSize = 56;
inline constexpr double kX = kDisplayWidth - level_bar::kBackX - kSize, kY = level_bar::kBackY;
}  // namespace share_layout

extern const Sprite spr_bagikan;

// What is shared for a level: the line and the picture's name.
std::string share_text(long long level);
std::string share_name(long long level);

// o_bagikan: the standard look; its release shares the question picture of
// the level in skor.
class ShareButton : public StandardButton {
public:
    explicit ShareButton(Game& game);
    void on_release() override;
};

// On every screen with a question picture. The motion screen has none: its
// picture only means something moving, and there is no answer to ask for.
void place_share(Game& game, ScreenDef& def);
