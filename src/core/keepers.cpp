#include "core/keepers.h"

#include "core/hold_counter.h"

const std::array<KeeperInfo, 3> kKeepers = {{
    {type::kSkor, "xyz.ini", "highscore", &GameState::high, &GameState::skor},
    {type::kSkorPoint, "point.ini", "highscore_point", &GameState::high_point, &GameState::score_point},
    {type::kSkorSalah, "abc.ini", "highscore_salah", &GameState::high_salah, &GameState::salah},
}};
const KeeperInfo& kProgressKeeper = kKeepers[0];
const KeeperInfo& kPointKeeper = kKeepers[1];
const KeeperInfo& kWrongKeeper = kKeepers[2];

namespace {
constexpr std::string_view kSection = "score";
}

void SaveTeller::tell(Messages& messages) {
    if (told) return;
    told = true;
    // Not blocking: the run plays on with its values in memory.
    messages.show(kCannotSave, false);
}

ScoreKeeper::ScoreKeeper(Game& game, const KeeperInfo& info, std::shared_ptr<SaveTeller> teller)
    : GameEntity(game, info.type, nullptr), teller_(std::move(teller)), info_(info) {}

void ScoreKeeper::on_create() {
    if (&info_ == &kProgressKeeper) {
        g.skor = g.high = g.score_point = g.salah = 0;
    } else {
        g.*info_.high = 0;
        g.*info_.live = 0;
    }
    Store& store = game_.platform.store;
    if (!store.exists(info_.file)) store.create_empty(info_.file);
    g.*info_.high = store.read(info_.file, kSection, info_.key, 0);
}

void ScoreKeeper::on_frame() {
    if (g.*info_.live <= g.*info_.high) return;
    // Raised before the write: a write that fails is not retried, the next rise writes again.
    g.*info_.high = g.*info_.live;
    // The file is never lowered: another run of the game may have stored more
    // since this one read it, or may store more while this one writes.
    Store& store = game_.platform.store;
    if (store.read(info_.file, kSection, info_.key, -1) >= g.*info_.high) return;
    if (!store.raise(info_.file, kSection, info_.key, g.*info_.high)) teller_->tell(game_.platform.messages);
}

ProgressKeeper::ProgressKeeper(Game& game, std::shared_ptr<SaveTeller> teller)
    : ScoreKeeper(game, kProgressKeeper, std::move(teller)) {}

void ProgressKeeper::on_frame() {
    ScoreKeeper::on_frame();
    // One check a frame for the three files: a store that copies its files
    // elsewhere learns of a lost write only after the write itself.
    if (!teller_->told && game_.platform.store.lost_writes()) teller_->tell(game_.platform.messages);
}

void ProgressKeeper::on_create() {
    ScoreKeeper::on_create();
    ads().show_banner();
}

void ProgressKeeper::on_hold_anywhere() { count_hold(g); }
void ProgressKeeper::on_release_anywhere() { end_hold(g); }

void add_keepers(Game& game) {
    auto teller = std::make_shared<SaveTeller>();
    game.world.add_keeper(make_entity<ProgressKeeper>(game, teller));
    game.world.add_keeper(make_entity<ScoreKeeper>(game, kPointKeeper, teller));
    game.world.add_keeper(make_entity<ScoreKeeper>(game, kWrongKeeper, teller));
}
