#include "core/catalogue.h"
#include "core/game.h"
#include "core/game_state.h"
#include "core/level_bar.h"
#include "title/results.h"
#include "title/title_screen.h"

// This subsystem's entities on the screens it has a part in. The promotion
// button stands before the rate button, so it is there to be switched off by
// the rate button's Create. The wooden frame stands on the level map, which
// every road from the title passes, and frames the results; the results end
// with a button to the map, which does what the back key does there.
void place_title(Game& game, ScreenDef& def) {
    if (def.name == screen::kHome) {
        put<DriftingBackground>(game, def, 0, 0);
        put<TitleGame>(game, def, kTitleX, kTitleY);
        put<PromoButton>(game, def, 312, 600);
        put<RateButton>(game, def, 120, 600);
        put<StartButton>(game, def, 216, 440);
        // Top right, above the title card (110 to 270) and clear of the buttons.
        put<SoundSwitch>(game, def, 392, 44);
    } else if (def.name == screen::kLevel) {
        put<WoodenFrame>(game, def, 0, 0);
    } else if (def.name == screen::kSkor) {
        put<WoodenFrame>(game, def, 0, 0);
        put<ResultsText>(game, def, 0, results_layout::kTextY);
        put<BackButton>(game, def, results_layout::kMapButtonX, results_layout::kMapButtonY, type::kKePeta,
                        &spr_ke_peta);
    }
}
