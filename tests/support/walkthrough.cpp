/*
 * Turns the game's present state into driver script text, one step at a time. The step makers only
 * build text and play nothing; play_from_title hands each step to the caller's run and then reads
 * the screen and skor to decide what comes next. So run must drive the very game passed in, and
 * finish the text before it returns.
 */
#include "walkthrough.h"

#include <stdexcept>

#include "content/content.h"
#include "core/catalogue.h"

namespace walkthrough {
namespace {
// Long enough for the screen the tap asks for to be up and taking taps.
constexpr int kScreenChange = 25;
// The check button's timer moves a won level on after 30 frames.
constexpr int kNextLevel = 31;
// A motion level's continue button opens the next level within 20.
constexpr int kAfterMotion = 21;
// The cross of a wrong check is up after a frame or two.
constexpr int kWrongShown = 2;

std::string tap(std::string_view type) { return "tap_entity " + std::string(type) + "\n"; }

[[noreturn]] void stuck(const std::string& what) { throw std::runtime_error("walkthrough: " + what); }
}  // namespace

std::string Step::script() const { return wait > 0 ? commands + "frames " + std::to_string(wait) + "\n" : commands; }

Step start() { return {Move::Start, tap("o_mulai"), kScreenChange}; }

Step open_level(int level) { return {Move::OpenLevel, tap(level_button_type(level)), kScreenChange}; }

// The level indexes the answers directly, so one outside the content throws from at(), while an
// empty answer ends in stuck().
Step type_answer(const Game& game, int level) {
    const std::string& answer = game.content.answers.at(static_cast<size_t>(level));
    if (answer.empty()) stuck("level " + std::to_string(level) + " has no answer to type");
    return {Move::TypeAnswer, "type " + answer + "\n"};
}

Step wrong_try(const World& world) {
    return {Move::WrongTry,
            "type Q\n" + tap(check_button(world)) + "frames " + std::to_string(kWrongShown) + "\ntype <\n"};
}

Step check(const World& world) { return {Move::Check, tap(check_button(world)), kNextLevel}; }

Step leave_motion_level() { return {Move::Continue, tap("o_lanjut"), kAfterMotion}; }

std::string check_button(const World& world) {
    // Entities at kParkedX or beyond are out of view, so a parked check button is passed over.
    for (const auto& e : world.entities())
        if (e->type_name().starts_with("o_cek_") && e->x < World::kParkedX) return std::string(e->type_name());
    stuck("no check button on " + world.screen());
}

// The whole list is built before its first step is played, so the button found now must still be
// the right one after a wrong try. With wrong_try_every at 3, levels 3, 6 and 9 get one.
std::vector<Step> level_steps(const Game& game, int level, const Options& options) {
    if (game.world.screen() == screen::kGerak) return {leave_motion_level()};
    std::vector<Step> steps;
    if (options.wrong_try_every > 0 && level % options.wrong_try_every == 0) steps.push_back(wrong_try(game.world));
    steps.push_back(type_answer(game, level));
    steps.push_back(check(game.world));
    return steps;
}

std::string play_from_title(const Game& game, int first, int last, const Run& run, const Options& options) {
    std::string script;
    auto play = [&](const Step& step) {
        const std::string text = step.script() + options.watch;
        run(text);
        script += text;
    };
    play(start());
    if (game.world.screen() != screen::kLevel) stuck("the start button did not open the level map");
    play(open_level(first));
    for (int level = first; level <= last; ++level) {
        // Winning a level raises skor by one: for levels 1 to 2 it must read 1, then 2 here, and 3
        // after the loop.
        if (game.g.skor != level || game.world.screen() != level_screen(level))
            stuck("level " + std::to_string(level) + " did not open");
        for (const Step& step : level_steps(game, level, options)) play(step);
    }
    if (game.g.skor != last + 1) stuck("level " + std::to_string(last) + " was not won");
    return script;
}

}  // namespace walkthrough
