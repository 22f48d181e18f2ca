#include "title/results.h"

#include <string>

ResultsText::ResultsText(Game& game) : GameEntity(game, type::kLihatSkor, nullptr) {}

void ResultsText::on_draw() {
    // Set here, not inherited: the screen looks the same by whichever road it is reached.
    DrawState& ds = world().draw_state();
    ds.colour = 0x000000;
    ds.font = 0;
    ds.align = Align::Centre;
    Renderer& r = game_.platform.renderer;
    constexpr double kX = 215;
    r.text(kResultsHeading, kX, y + 20, ds);
    r.text(std::to_string(g.skor - 1), kX, y + 45, ds);
    r.text(kResultsNote, kX, y + 100, ds);
    r.text(g.high_salah > 0 ? kOnceWrong : kNeverWrong, kX, y + 130, ds);
}
