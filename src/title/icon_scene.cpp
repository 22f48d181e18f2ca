/*
 * Paints the icon's scene as one whole frame and works out the square of the display it fills.
 */
#include <algorithm>

#include "title/title_screen.h"

namespace icon_scene {
namespace {
constexpr double kSide = 390;
// The ground as the title's first frame shows it, one drift down.
constexpr double kGroundY = DriftingBackground::kDrift;
}  // namespace

void draw(Renderer& r) {
    r.begin_frame(0);
    DriftingBackground::draw_at(r, 0, kGroundY);
    r.sprite(spr_judul_game, 0, kTitleX, kTitleY, 1, 1);
    r.end_frame();
}

Rect square() {
    // Keeps the square on the display: centred on y 190 its top would be -5, so it becomes 0; x
    // 216 gives 21, unclamped.
    auto from = [](double centre, int room) { return std::clamp(centre - kSide / 2, 0.0, room - kSide); };
    const double centre_y = kTitleY - spr_judul_game.origin_y + spr_judul_game.height / 2.0;
    const double left = from(kTitleX - spr_judul_game.origin_x + spr_judul_game.width / 2.0, kDisplayWidth);
    const double top = from(centre_y, kDisplayHeight);
    return {left, top, left + kSide, top + kSide};
}
}  // namespace icon_scene
