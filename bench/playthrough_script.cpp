/*
 * Plays the game headless while its script is being composed: each piece of text is run through
 * Player as it is produced, so the walkthrough can read the resulting state from the same game.
 */
#include "playthrough_script.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench_support.h"
#include "core/catalogue.h"
#include "driver/script.h"
#include "platform/headless/session.h"
#include "walkthrough.h"

namespace {
// A game under the driver, fed a few commands at a time.
class Player {
public:
    Player() : session_(bench_content(), bench_data_dir()), driver_(session_.game, session_, out_) {
        session_.game.start();
    }
    void run(const std::string& text) {
        std::vector<Command> commands;
        ScriptError se;
        if (!parse_script(text, commands, se)) throw std::logic_error("playthrough script: " + se.what);
        RunResult r = driver_.run(commands);
        if (r.status != 0) throw std::runtime_error("playthrough: " + r.error);
        // Drops the output of this piece, which would otherwise pile up over the whole play.
        out_.str("");
    }
    const Game& game() const { return session_.game; }

private:
    HeadlessSession session_;
    std::ostringstream out_;
    // Built from the two members above, so it must stay declared after them.
    Driver driver_;
};
}  // namespace

std::string make_playthrough_script() {
    Player play;
    const std::string script =
        walkthrough::play_from_title(play.game(), 1, kLevels, [&](const std::string& text) { play.run(text); });
    // With 128 levels, high must end at 129.
    if (play.game().world.screen() != screen::kSkor || play.game().g.high != kLevels + 1)
        throw std::runtime_error("playthrough: the results screen was not reached");
    // The closing state command is only appended, not run here.
    return script + "state\n";
}
