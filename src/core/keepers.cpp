#include "core/keepers.h"

#include "core/hold_counter.h"

const KeeperSpec kProgressKeeper{"o_skor", "xyz.ini", "highscore", &GameState::high, &GameState::skor};
const KeeperSpec kPointKeeper{"o_skor_point", "point.ini", "highscore_point", &GameState::high_point,
                              &GameState::score_point};
const KeeperSpec kWrongKeeper{"o_skor_salah", "abc.ini", "highscore_salah", &GameState::high_salah,
                              &GameState::salah};

namespace {
constexpr std::string_view kSection = "score";
}

ScoreKeeper::ScoreKeeper(Game& game, const KeeperSpec& spec) : GameEntity(game, spec.type, nullptr), spec_(spec) {}

void ScoreKeeper::on_create() {
    if (&spec_ == &kProgressKeeper) {
        g.skor = g.high = g.score_point = g.salah = 0;
    } else {
        g.*spec_.high = 0;
        g.*spec_.live = 0;
    }
    Store& store = game_.platform.store;
    if (!store.exists(spec_.file)) store.create_empty(spec_.file);
    g.*spec_.high = store.read(spec_.file, kSection, spec_.key, 0);
}

void ScoreKeeper::on_frame() {
    if (g.*spec_.live <= g.*spec_.high) return;
    // Raised before the write: a write that fails is not retried, the next rise writes again.
    g.*spec_.high = g.*spec_.live;
    // The file is never lowered: another run of the game may have stored more
    // since this one read it.
    Store& store = game_.platform.store;
    if (store.read(spec_.file, kSection, spec_.key, -1) >= g.*spec_.high) return;
    store.write(spec_.file, kSection, spec_.key, g.*spec_.high);
}

ProgressKeeper::ProgressKeeper(Game& game) : ScoreKeeper(game, kProgressKeeper) {}

void ProgressKeeper::on_create() {
    ScoreKeeper::on_create();
    ads().show_banner();
}

void ProgressKeeper::on_hold_anywhere() { count_hold(g); }
void ProgressKeeper::on_release_anywhere() { clear_long_hold(g); }

void add_keepers(Game& game) {
    game.world.add_keeper(make_entity<ProgressKeeper>(game));
    game.world.add_keeper(make_entity<ScoreKeeper>(game, kPointKeeper));
    game.world.add_keeper(make_entity<ScoreKeeper>(game, kWrongKeeper));
}
