// The script parser on any bytes: it either accepts the script or names a
// line that exists, and every command it accepts is one the driver knows.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "driver/script.h"
#include "riddle/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Command> out;
    ScriptError error;
    bool ok = parse_script(text, out, error);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (!ok && (error.line < 1 || static_cast<size_t>(error.line) > lines || error.what.empty())) std::abort();
    static const std::set<std::string> known = {"frames", "down", "move", "up", "tap", "tap_entity", "type", "back",
                                                "ad", "state", "entities", "texts", "log", "screenshot", "quit"};
    for (const Command& c : out) {
        if (!known.count(c.name)) std::abort();
        if (c.hold < 1 || c.nth < 1 || c.count < 0) std::abort();
        if (c.name == "type")
            for (char ch : c.args.at(0))
                if (!key_labelled(ch)) std::abort();
        (void)ad_kind_name(c.notice.kind);
    }
    return 0;
}
