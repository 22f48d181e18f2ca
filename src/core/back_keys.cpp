#include "core/back_keys.h"

#include <stdexcept>
#include <string>

#include "core/catalogue.h"
#include "core/level_bar.h"

namespace {
constexpr Sprite spr_next{"spr_next", 64, 64, 0, 0, 1};
}

std::string_view back_key_type(BackKind kind) {
    for (const BackKindType& k : kBackKinds)
        if (k.kind == kind) return k.type;
    throw std::logic_error("a back kind without its entity type: " + std::to_string(static_cast<int>(kind)));
}

BackKey::BackKey(Game& game, BackKind kind) : GameEntity(game, back_key_type(kind), nullptr), kind_(kind) {}

void BackKey::on_create() {
    bool to_level = kind_ == BackKind::ToLevel || kind_ == BackKind::RestartPoint;
    if (to_level && g.skor == 20) ads().show_interstitial();
}

void BackKey::on_back() {
    switch (kind_) {
        case BackKind::Keluar: world().quit(); break;
        case BackKind::Back: world().goto_previous(); break;
        case BackKind::ToSoal: world().goto_screen(screen::kSoal[0]); break;
        case BackKind::ToLevel:
            world().goto_screen(screen::kLevel);
            sound().stop(sound::kGerak);
            break;
        case BackKind::RestartPoint:
            world().goto_screen(screen::kLevel);
            g.score_point = 0;
            sound().stop(sound::kGerak);
            break;
    }
}

NextScreen::NextScreen(Game& game) : GameEntity(game, type::kNext, &spr_next) {}

// Which back key stands where: the title quits, the level map returns to the
// title, every level returns to the map, and the results screen returns to the
// map with the run's points cleared.
void place_core(Game& game, ScreenDef& def) {
    BackKind kind = BackKind::ToLevel;
    if (def.name == screen::kHome)
        kind = BackKind::Keluar;
    else if (def.name == screen::kLevel)
        kind = BackKind::Back;
    else if (def.name == screen::kSkor)
        kind = BackKind::RestartPoint;
    put<BackKey>(game, def, 0, 0, kind);
    // Every level screen: the way back for a phone without a back key, and the level's number.
    if (is_answer_screen(def.name) || def.name == screen::kGerak) {
        put<BackButton>(game, def, level_bar::kBackX, level_bar::kBackY, type::kKembali, &spr_kembali);
        put<LevelNumber>(game, def, 0, level_bar::kNumberY);
    }
}
