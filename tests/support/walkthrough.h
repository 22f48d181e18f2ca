#pragma once
// The walk a player makes through the game from the title: the start button,
// the level's button on the map, then on each level the answer typed on the
// screen's own keys and checked, or a motion level's continue button. Each
// step is driver script text made from the game as it stands, the answers
// read from its content, for a test or a benchmark to play.
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"

namespace walkthrough {

// What a step does, as the player would say it.
enum class Move { Start, OpenLevel, WrongTry, TypeAnswer, Check, Continue };

struct Step {
    Move move;
    std::string commands;  // the taps and the typing
    int wait = 0;  // the frames then let run, for the game to move on
    // The commands, then the wait.
    std::string script() const;
};

struct Options {
    // A wrong answer checked, then rubbed out, before the right one on each
    // level that is a multiple of this; 0 for none.
    int wrong_try_every = 0;
    // Driver commands run after every step: "state\n" to watch the play,
    // "log\n" for what it stored.
    std::string watch;
};

// The moves, one by one.
Step start();  // the title's start button, to the level map
Step open_level(int level);  // the level's button on the map
Step type_answer(const Game& game, int level);  // the level's answer from the content
Step wrong_try(const World& world);  // a wrong letter checked and rubbed out
Step check(const World& world);  // the check button, then on to the next level
Step leave_motion_level();  // a motion level's continue button

// The type of the check button on the screen shown; throws when it has none.
std::string check_button(const World& world);

// The steps that play `level` on the screen shown.
std::vector<Step> level_steps(const Game& game, int level, const Options& options = {});

// Plays levels first to last from the title: each step's script, followed
// by the watch, is handed to `run`. Returns the whole script played; throws
// when a level does not open or is not won.
using Run = std::function<void(const std::string& script)>;
std::string play_from_title(const Game& game, int first, int last, const Run& run, const Options& options = {});

}  // namespace walkthrough
