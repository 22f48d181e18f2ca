#include "core/catalogue.h"
#include "core/game.h"
#include "hints/hint_board.h"

// The hint button and its board, parked until the first release, on every
// screen where an answer is typed; the motion levels have no hints. o_petunjuk_C
// is not placed: it has no action, so on a screen it would be a button that
// does nothing.
void place_hints(Game& game, ScreenDef& def) {
    using namespace hint_layout;
    if (!is_answer_screen(def.name)) return;
    put<BoardPart>(game, def, World::kParkedX, kCurtainY, type::kTiraiHitam, &spr_tirai_hitam, kCurtainZ);
    put<BoardPart>(game, def, World::kParkedX, kBoardY, type::kPapanBesar, &spr_papan_besar, kBoardZ);
    put<CloseButton>(game, def, World::kParkedX, kCloseY);
    put<HintButton>(game, def, kHintX, kHintY);
}
