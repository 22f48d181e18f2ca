#include "core/catalogue.h"
#include "core/game.h"
#include "special/motion.h"

// The motion screen: the eight pictures wait out of view until the hold
// button brings the level's own into view.
void place_special(Game& game, ScreenDef& def) {
    using namespace motion_layout;
    if (def.name != screen::kGerak) return;
    build_motion_sprites(game.content);
    for (int n = 1; n <= kMotionPictures; ++n) put<MotionPicture>(game, def, World::kParkedX, kPictureY, n);
    put<HoldButton>(game, def, kHoldX, kHoldY);
    put<ContinueButton>(game, def, kContinueX, kContinueY);
}
