// The game put together: every part adds its entities to the screens, above
// all of them, so that no part needs another it does not use.
#include "core/catalogue.h"
#include "core/game.h"
#include "core/keepers.h"

void Game::start() {
    for (std::string_view name : kScreens) {
        ScreenDef def{std::string(name), kDisplayHeight, {}};
        place_core(*this, def);
        place_title(*this, def);
        place_levelmap(*this, def);
        place_riddle(*this, def);
        place_hints(*this, def);
        place_special(*this, def);
        world.add_screen(std::move(def));
    }
    world.set_run(std::vector<std::string>(kRunOfPlay.begin(), kRunOfPlay.end()));
    world.open_first_screen(screen::kHome);
    // The keepers come into being once, on the title screen, and live until quit.
    add_keepers(*this);
}
