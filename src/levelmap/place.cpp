#include "core/game.h"

// This subsystem's entities on the screens it has a part in.
void place_levelmap(Game&, ScreenDef&) {}
