// The scripted driver on any bytes: the parser either accepts the script or
// names a line that exists, and every command it accepts is one the driver
// knows. An accepted script is then played on a headless game, from the
// title, for at most kFrameBudget frames in all (each count cut to what is
// left), with its saves going to a folder of its own: the game neither
// crashes nor leaves its state out of range, and every line printed is one
// JSON object of a known kind.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/load.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "platform/headless/session.h"
#include "riddle/keyboard.h"
#include "scratch_folder.h"

namespace {
constexpr long long kFrameBudget = 3000;

const Content& content() {
    static const Content c = [] {
        std::string error;
        auto loaded = load_content(std::filesystem::path(TERKA_SOURCE_DIR) / "content", error);
        if (!loaded) std::abort();
        return std::move(*loaded);
    }();
    return c;
}

const std::filesystem::path& folder() { return scratch_folder("script"); }

// The frames a command runs, at most.
long long frames_of(const Command& c) {
    if (c.name == "frames") return c.count;
    if (c.name == "tap" || c.name == "tap_entity") return c.hold;
    if (c.name == "type") return static_cast<long long>(c.args.at(0).size()) * 2 + 1;
    if (c.name == "key") return c.hold + 1;
    return 1;
}

// Cuts the script to the budget: counts shortened, the rest dropped.
std::vector<Command> within_budget(std::vector<Command> script) {
    long long left = kFrameBudget;
    std::vector<Command> out;
    for (Command& c : script) {
        if (left <= 0) break;
        if (c.name == "frames") c.count = std::min(c.count, left);
        if (c.name == "tap" || c.name == "tap_entity") c.hold = std::min(c.hold, left);
        if (c.name == "key") c.hold = std::max(1LL, std::min(c.hold, left - 1));
        if (c.name == "type" && static_cast<long long>(c.args[0].size()) * 2 + 1 > left) break;
        left -= frames_of(c);
        out.push_back(std::move(c));
    }
    return out;
}

void play(const std::vector<Command>& script) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove_all(e.path(), ec);
    HeadlessSession session(content(), folder());
    session.game.start();
    std::ostringstream out;
    Driver driver(session.game, session, out, folder());
    RunResult r = driver.run(within_budget(script));
    if (r.status != 0 && (r.status != 2 || r.error.empty())) std::abort();
    const GameState& g = session.game.g;
    if (g.skor < 0 || g.skor > kLevels + 1 || g.high < 0 || g.high > kLevels + 1) std::abort();
    if (g.level < 0 || g.level > 4 || g.isi.size() > 35 || g.salah < 0 || g.high_salah < 0 || g.high_point < 0)
        std::abort();
    static const std::set<std::string> kinds = {"state", "entity", "texts", "sound", "message", "link",
                                                "ad",    "screen", "store", "share", "spoken"};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"kind\":\"", 0) != 0 || line.back() != '}') std::abort();
        const size_t end = line.find('"', 9);
        if (end == std::string::npos || !kinds.count(line.substr(9, end - 9))) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Command> out;
    ScriptError error;
    bool ok = parse_script(text, out, error);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (!ok && (error.line < 1 || static_cast<size_t>(error.line) > lines || error.what.empty())) std::abort();
    static const std::set<std::string> known = {"frames", "down",     "move",  "up",   "tap",        "tap_entity",
                                                "type",   "key",      "wheel", "back", "ad",         "state",
                                                "spoken", "entities", "texts", "log",  "screenshot", "quit"};
    for (const Command& c : out) {
        if (!known.count(c.name)) std::abort();
        if (c.hold < 1 || c.nth < 1 || c.count < 0) std::abort();
        if (c.name == "type")
            for (char ch : c.args.at(0))
                if (!key_labelled(ch)) std::abort();
        (void)ad_kind_name(c.notice.kind);
    }
    if (ok) play(out);
    return 0;
}
