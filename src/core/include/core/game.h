#pragma once
// The game on its runtime: the world, the game state and the level content.
#include <memory>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/sounds.h"
#include "engine/world.h"

// The level content is the content folder's; the core only holds it.
struct Content;

class Game {
public:
    Game(Platform& platform, const Content& content);
    // Builds the screens, opens the title screen and brings the keepers into
    // being, all at frame 0. Defined where the parts are put together.
    void start();

    Platform& platform;
    const Content& content;
    World world;
    GameState g;
    GameSound sound{platform.sound};
    // The player asked for less motion: what only decorates stands still or
    // is brief; the moving pictures of the motion levels, the puzzle, move on.
    bool calm = false;
};

// An entity of the game: it knows the game it belongs to.
class GameEntity : public Entity {
public:
    GameEntity(Game& game, std::string_view type, const Sprite* sprite)
        : Entity(type, sprite), game_(game), g(game.g) {}

protected:
    Game& game() const { return game_; }
    GameSound& sound() const { return game_.sound; }
    AdService& ads() const { return game_.platform.ads; }
    bool calm() const { return game_.calm; }
    Game& game_;
    GameState& g;
};

// Puts an entity of type T, made with (game, args...), on a screen at x, y.
template <class T, class... Args>
void put(Game& game, ScreenDef& def, double x, double y, Args... args) {
    def.placements.push_back({[&game, args...]() { return make_entity<T>(game, args...); }, x, y});
}

// Each subsystem adds its entities to the screens it has a part in.
void place_core(Game&, ScreenDef&);
void place_title(Game&, ScreenDef&);
void place_levelmap(Game&, ScreenDef&);
void place_riddle(Game&, ScreenDef&);
void place_hints(Game&, ScreenDef&);
void place_special(Game&, ScreenDef&);
