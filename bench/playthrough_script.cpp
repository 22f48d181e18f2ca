#include "playthrough_script.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench_support.h"
#include "core/catalogue.h"
#include "driver/script.h"
#include "platform/headless/session.h"

namespace {
// A game under the driver, fed a few commands at a time.
class Player {
public:
    Player() : session_(bench_content(), bench_data_dir()), driver_(session_.game, session_, out_) {
        session_.game.start();
    }
    std::vector<std::string> run(const std::string& text) {
        std::vector<Command> commands;
        ScriptError se;
        if (!parse_script(text, commands, se)) throw std::logic_error("playthrough script: " + se.what);
        RunResult r = driver_.run(commands);
        if (r.status != 0) throw std::runtime_error("playthrough: " + r.error);
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        out_.str("");
        return lines;
    }
    GameState& g() { return session_.game.g; }
    World& world() { return session_.game.world; }

private:
    HeadlessSession session_;
    std::ostringstream out_;
    Driver driver_;
};

// The type of the screen's check button, from its entity lines.
std::string check_button(const std::vector<std::string>& entity_lines) {
    const std::string key = "\"type\":\"";
    for (const std::string& l : entity_lines) {
        size_t p = l.find(key + "o_cek_");
        if (p == std::string::npos) continue;
        p += key.size();
        return l.substr(p, l.find('"', p) - p);
    }
    return {};
}
}  // namespace

std::string make_playthrough_script() {
    Player play;
    std::string script;
    auto add = [&](const std::string& text) {
        play.run(text);
        script += text;
    };
    add("tap_entity o_mulai\nframes 25\ntap_entity " + std::string(level_button_type(1)) + "\nframes 25\n");
    const Content& content = bench_content();
    for (int level = 1; level <= kLevels; ++level) {
        if (play.g().skor != level || play.world().screen() != level_screen(level))
            throw std::runtime_error("playthrough: level " + std::to_string(level) + " did not open");
        const std::string& answer = content.answers[static_cast<size_t>(level)];
        if (answer.empty()) {  // a motion level: nothing to type
            add("tap_entity o_lanjut\nframes 21\n");
            continue;
        }
        std::string check = check_button(play.run("entities\n"));
        if (check.empty()) throw std::runtime_error("playthrough: no check button on " + play.world().screen());
        add("type " + answer + "\ntap_entity " + check + "\nframes 31\n");
    }
    if (play.world().screen() != "r_SKOR" || play.g().high != kLevels + 1)
        throw std::runtime_error("playthrough: the results screen was not reached");
    return script + "state\n";
}
