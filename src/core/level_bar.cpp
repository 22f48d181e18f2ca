/*
 * Draws the current level's number and lets an on-screen button do the work of the back key. A
 * release reaches the screen's back-key entities through their on_back, so button and key share
 * one behaviour.
 */
#include "core/level_bar.h"

#include "core/back_keys.h"
#include "core/catalogue.h"
#include "core/fonts.h"

const Sprite spr_kembali{"spr_kembali", 56, 56, 0, 0, 2};
const Sprite spr_ke_peta{"spr_ke_peta", 220, 64, 110, 32, 2};

void run_back_keys(World& w) {
    // Entities are looked up by type, so a kind left out of kBackKinds is not reached from here.
    for (const BackKindType& k : kBackKinds) w.each(k.type, [](Entity& e) { e.on_back(); });
}

BackButton::BackButton(Game& game, std::string_view type, const Sprite* sprite) : StandardButton(game, type, sprite) {
    z = 10;
}

void BackButton::on_release() {
    release_look();
    run_back_keys(world());
}

LevelNumber::LevelNumber(Game& game) : GameEntity(game, type::kNomorLevel, nullptr) {}

std::string LevelNumber::text(long long skor) { return "Level " + std::to_string(skor); }

void LevelNumber::on_draw() {
    if (!is_level(g.skor)) return;
    DrawState own{level_bar::kNumberColour, font::kLevel, Align::Centre};
    game_.platform.renderer.text(text(g.skor), world().screen_width() / 2.0, y, own);
}
