#include "title/results.h"

#include <string>

#include "core/fonts.h"

ResultsText::ResultsText(Game& game) : GameEntity(game, type::kLihatSkor, nullptr) {}

void ResultsText::on_draw() {
    // Set here, not inherited: the screen looks the same by whichever road it is reached.
    DrawState& ds = world().draw_state();
    ds.colour = kTextColour;
    ds.font = font::kText;
    ds.align = Align::Centre;
    // The headings small, the number large, the verdict in the text font:
    // each line in a size of its own, the shared state left as set above.
    auto in = [&ds](int f) {
        DrawState s = ds;
        s.font = f;
        return s;
    };
    Renderer& r = game_.platform.renderer;
    constexpr double kX = 215;
    // Each line clear of the next: a line is placed by its top, and the number is 60 tall.
    r.text(kResultsHeading, kX, y + 12, in(font::kSmall));
    r.text(std::to_string(g.skor - 1), kX, y + 36, in(font::kNumber));
    r.text(kResultsNote, kX, y + 106, in(font::kSmall));
    r.text(g.high_salah > 0 ? kOnceWrong : kNeverWrong, kX, y + 134, ds);
}
