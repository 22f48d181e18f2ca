/*
 * Runs the hint board by moving entities that already stand on the screen, parked, rather than
 * creating and destroying them. A release of the hint button slides the curtain, board and close
 * button into place and raises the step a. The button's own draw handler then turns a into the
 * board's frame and the text over it. The close button parks the three again and sets a back to 0.
 */
#include "hints/hint_board.h"

#include "content/content.h"
#include "core/catalogue.h"
#include "core/hidden_letters.h"

const Sprite spr_petunjuk{"spr_petunjuk", 52, 52, 26, 26, 4};
const Sprite spr_petunjuk_c{"spr_petunjuk_c", 52, 52, 26, 26, 3};
const Sprite spr_tirai_hitam{"spr_tirai_hitam", 436, 326, 0, 0, 1};
const Sprite spr_papan_besar{"spr_papan_besar", 382, 252, 0, 0, 2};
const Sprite spr_tutup{"spr_tutup", 64, 48, 0, 0, 2};

// Sets x alone, so a second release with the board already up moves nothing and only the step
// advances.
void show_board(World& w) {
    w.each(type::kTiraiHitam, [](Entity& e) { e.x = hint_layout::kCurtainX; });
    w.each(type::kPapanBesar, [](Entity& e) { e.x = hint_layout::kBoardX; });
    w.each(type::kTutup, [](Entity& e) { e.x = hint_layout::kCloseX; });
}

void park_board(World& w) {
    for (std::string_view part : {type::kTiraiHitam, type::kPapanBesar, type::kTutup}) w.each(part, World::park);
}

HintButton::HintButton(Game& game) : StandardButton(game, type::kPetunjukA, &spr_petunjuk) { z = hint_layout::kHintZ; }

void HintButton::on_create() {
    look_idle();
    a = 0;
}

void HintButton::on_release() {
    sound().play(kClick, false, 1);
    speed = 0.1;
    show_board(world());
    ++a;
}

void HintButton::on_ad(const AdNotice& n) {
    if (record_.note(n)) ++a;  // a click on the interstitial earns a hint step
}

const std::string* HintButton::hint_text() const {
    // Both tests come before the lookup, since skor is used as an index into the hints.
    if (a < 1 || !is_level(g.skor)) return nullptr;
    // Step 1 takes entry 0; steps 2, 3 and on all take entry 1, so further releases keep the
    // second hint.
    return &game_.content.hints[static_cast<size_t>(g.skor)][a == 1 ? 0 : 1];
}

void HintButton::on_draw() {
    DrawState& ds = world().draw_state();
    ds.font = 0;
    ds.align = Align::Centre;
    draw_self();
    // Keeps the animation of the last release running: the look never
    // returns to frame 0 on its own.
    set_timer(kSettle, 20);
    // The board's footer offers another hint only while there is one.
    const long long step = a;
    world().each(type::kPapanBesar, [step](Entity& e) { e.set_frame(step >= 2 ? 1 : 0); });
    const std::string* text = hint_text();
    // The height is counted from the button: 353 - 213 = 140, within the board's 72 to 324.
    if (text && !text->empty())
        game_.platform.renderer.text(hint_shown(*text), world().screen_width() / 2.0, y - hint_layout::kHintTextRise,
                                     ds);
}

BoardPart::BoardPart(Game& game, std::string_view type, const Sprite* sprite, int z_order)
    : GameEntity(game, type, sprite) {
    z = z_order;
}

CloseButton::CloseButton(Game& game) : GameEntity(game, type::kTutup, &spr_tutup) { z = hint_layout::kCloseZ; }

void CloseButton::on_create() {
    set_frame(0);
    speed = 0;
}

void CloseButton::on_press() {
    set_frame(1);
    speed = 0;
}

void CloseButton::on_release() {
    set_frame(1);
    speed = 0;
    park_board(world());
    set_timer(kLookBack, 10);  // back on frame 0 while parked, ready for the next time
    // The hint button draws the text, not the board, so parking alone would leave a hint standing;
    // step 0 makes hint_text return nullptr.
    world().each(type::kPetunjukA, [](Entity& e) {
        e.speed = 0;
        if (auto* h = dynamic_cast<HintButton*>(&e)) h->a = 0;
    });
}

void CloseButton::on_frame() {
    static const TypeId hint = type_id(type::kPetunjukA);
    // The three parts move together, so this button's own x tells whether the board is up.
    if (x != World::kParkedX && !world().enabled(hint)) park_board(world());
}

void CloseButton::on_timer(int i) {
    if (i != kLookBack) return;
    set_frame(0);
    speed = 0;
}

HintButtonC::HintButtonC(Game& game) : StandardButton(game, type::kPetunjukC, &spr_petunjuk_c) {}
