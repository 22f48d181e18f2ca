/*
 * Places the share button on answer screens and, on its release, turns the level in g.skor into a
 * text, a name and a picture frame for the platform's sharing.
 */
#include "riddle/share.h"

#include "core/catalogue.h"
#include "riddle/answer_screen.h"

const Sprite spr_bagikan{
    "spr_bagikan", static_cast<int>(share_layout::kSize), static_cast<int>(share_layout::kSize), 0, 0, 2};

std::string share_text(long long level) { return "Bantu aku tebak level " + std::to_string(level) + " di Terka!"; }
std::string share_name(long long level) { return "terka-level-" + std::to_string(level); }

ShareButton::ShareButton(Game& game) : StandardButton(game, type::kBagikan, &spr_bagikan) { z = 10; }

void ShareButton::on_release() {
    // The look comes first, so the button still responds when the return below leaves nothing
    // shared.
    release_look();
    QuestionFrame q = question_frame(g.skor);
    if (!q.sprite) return;  // no level, no picture to ask about
    game_.platform.sharing.share(share_text(g.skor), share_name(g.skor), *q.sprite, q.frame);
}

void place_share(Game& game, ScreenDef& def) {
    if (!is_answer_screen(def.name)) return;
    put<ShareButton>(game, def, share_layout::kX, share_layout::kY);
}
