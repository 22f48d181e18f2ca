/*
 * Turns parsed script commands into input for a running game and writes what can be observed as
 * JSON lines. Commands that play the game change the one Input record, in_, and then run frames
 * through the host, so what is set there stays in force until a later step changes it. Query
 * commands run no frame and print the game as the last one left it. The first command that fails
 * ends the run with its line number, while a screenshot is first checked against the store folder.
 */
#include "driver/driver.h"

#include <ostream>
#include <system_error>

#include "driver/json.h"
#include "riddle/keyboard.h"

namespace {
// A host's message may carry a file name from the script as it was given.
std::string with_input_shown(std::string message, const std::string& input) {
    const std::string safe = shown(input);
    if (safe == input) return message;
    // The search resumes after the inserted text. A shown form that itself contains the input
    // would otherwise be found again and the loop would not end.
    for (size_t at = 0; (at = message.find(input, at)) != std::string::npos; at += safe.size())
        message.replace(at, input.size(), safe);
    return message;
}

// Where a write to path lands: its folder with links followed, and the
// file's own link followed when it is one.
std::filesystem::path landing(std::filesystem::path path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The hop limit ends a ring of links. A relative target is read from the folder of the link
    // that holds it, and a path that does not exist yet is no link, so it passes through
    // unchanged.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        fs::path to = fs::read_symlink(path, ec);
        if (ec) break;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    fs::path abs = fs::absolute(path, ec);
    // Only the folder is resolved, as far as it exists; the file name is put back as it is, since
    // the picture may not have been written yet.
    fs::path folder = fs::weakly_canonical(abs.parent_path(), ec);
    return folder / abs.filename();
}
}  // namespace

RunResult Driver::run(const std::vector<Command>& script) {
    for (const Command& c : script) {
        std::string error;
        // Quit is caught before exec and counts as success, as does the game quitting by itself
        // below. Lines printed before a failure are still flushed.
        if (c.kind == CommandKind::Quit) break;
        if (!exec(c, error)) {
            out_.flush();
            return {2, "script line " + std::to_string(c.line) + ": " + error};
        }
        if (game_.world.quitting()) break;
    }
    out_.flush();
    return {};
}

void Driver::frame() {
    host_.run_frame(in_);
    // Back lasts a single frame, whichever command ran it. The pointer, the key and the scroll are
    // left for the command that set them.
    in_.back = false;
}

void Driver::pointer(bool down, double x, double y) {
    in_.pointer_down = down;
    in_.x = x;
    in_.y = y;
    frame();
}

bool Driver::tap_entity(const std::string& type, long long hold, long long nth, std::string& error) {
    Entity* e = game_.world.find(type, static_cast<int>(nth));
    const std::string which = shown(type) + (nth > 1 ? " number " + std::to_string(nth) : "");
    if (!e) {
        error = "no entity " + which + " on " + game_.world.screen();
        return false;
    }
    // An entity without a sprite has no area to tap.
    if (!e->sprite()) {
        error = which + " on " + game_.world.screen() + " has no sprite to tap";
        return false;
    }
    Rect a = e->area();
    // The area is in the level's coordinates and the pointer in the display's, so the scrolled
    // part is taken off: a centre at 900 with view_top 600 is pressed at 300. The point is worked
    // out once, before any frame runs, so an entity that moves during the hold is not followed.
    double x = a.centre_x(), y = a.centre_y() - game_.world.view_top();
    if (x < 0 || x >= kDisplayWidth || y < 0 || y >= kDisplayHeight) {
        error =
            shown(type) + " is outside the display (centre " + JsonLine::number(x) + ", " + JsonLine::number(y) + ")";
        return false;
    }
    pointer(true, x, y);
    // The press has already run the first held frame. A hold of 3 is the press, two more frames
    // and the release, four frames in all; a hold of 1 goes straight to the release.
    for (long long i = 1; i < hold; ++i) frame();
    pointer(false, x, y);
    return true;
}

bool Driver::exec(const Command& c, std::string& error) {
    switch (c.kind) {
        case CommandKind::Frames:
            // Quitting is checked before each frame, so a large count stops as soon as the game
            // ends.
            for (long long i = 0; i < c.count && !game_.world.quitting(); ++i) frame();
            break;
        case CommandKind::Down: pointer(true, c.x, c.y); break;
        // Move keeps the pointer pressed or lifted as it was, so it drags after Down. Up takes no
        // position and lets go where the pointer last was.
        case CommandKind::Move: pointer(in_.pointer_down, c.x, c.y); break;
        case CommandKind::Up: pointer(false, in_.x, in_.y); break;
        case CommandKind::Tap:
            pointer(true, c.x, c.y);
            for (long long i = 1; i < c.hold; ++i) frame();
            pointer(false, c.x, c.y);
            break;
        case CommandKind::TapEntity: return tap_entity(c.args[0], c.hold, c.nth, error);
        case CommandKind::Type:
            // Each character is a tap on its on-screen key: two frames held and one for the
            // release. With the closing frame, two characters take 3 + 3 + 1 = 7 frames. A failed
            // tap stops here and leaves the earlier characters typed.
            for (char ch : c.args[0])
                if (!tap_entity(std::string(key_labelled(ch)->type), 2, 1, error)) return false;
            frame();
            break;
        case CommandKind::Key:
            // Held for H frames, then let go in one frame more, as a tap is.
            in_.key = c.key;
            for (long long i = 0; i < c.hold; ++i) frame();
            in_.key = keycode::kNone;
            frame();
            break;
        case CommandKind::Wheel:
            // Cleared after its one frame; otherwise every later frame would scroll again.
            in_.scroll = c.y;
            frame();
            in_.scroll = 0;
            break;
        case CommandKind::Back:
            in_.back = true;
            frame();
            break;
        case CommandKind::Ad:
            game_.world.post_ad(c.notice);
            frame();
            break;
        case CommandKind::State: out_ << state_line() << '\n'; break;
        case CommandKind::Entities:
            for (const auto& e : game_.world.entities())
                if (c.args.empty() || e->type_name() == c.args[0]) out_ << entity_line(*e) << '\n';
            break;
        case CommandKind::Texts: out_ << texts_line() << '\n'; break;
        case CommandKind::Spoken:
            // Taking the lines empties the host's list, so each Spoken command prints only what
            // came since the one before.
            for (const Spoken::Line& l : host_.take_spoken())
                out_ << JsonLine("spoken").num("frame", l.frame).str("text", l.text).done() << '\n';
            break;
        case CommandKind::Log:
            for (const std::string& line : host_.take_events()) out_ << line << '\n';
            break;
        case CommandKind::Screenshot: return screenshot(c.args[0], error);
        case CommandKind::Quit: break;  // the run ends before it
    }
    return true;
}

bool Driver::screenshot(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    if (!store_.empty()) {
        std::error_code ec;
        const fs::path to = landing(file);
        // Both sides are made canonical first, so a relative path, a ".." or a linked folder
        // compares equal to the store folder it leads to.
        bool into_store = to.parent_path() == fs::weakly_canonical(fs::absolute(store_, ec), ec);
        // A hard link elsewhere to a store file is the store file too.
        for (fs::directory_iterator f(store_, ec), end; !into_store && f != end; f.increment(ec))
            into_store = fs::equivalent(f->path(), to, ec);
        if (into_store) {
            error = "screenshot " + shown(file) + ": that is in the store folder; write the picture elsewhere";
            return false;
        }
    }
    if (host_.screenshot(file, error)) return true;
    error = with_input_shown(error, file);
    return false;
}

namespace {
const char* os_name(Os os) {
    switch (os) {
        case Os::Android: return "android";
        case Os::Ios: return "ios";
        case Os::Desktop: break;
    }
    // Desktop leaves the switch to reach this return, which also gives the function a value for a
    // number outside the enum.
    return "desktop";
}
}  // namespace

std::string Driver::state_line() const {
    const GameState& g = game_.g;
    const World& w = game_.world;
    return JsonLine("state")
        .num("frame", w.frame())
        .str("screen", w.screen())
        .num("skor", g.skor)
        .num("high", g.high)
        .num("level", g.level)
        .num("klik", g.klik)
        .str("isi", g.isi)
        .str("jawaban", g.jawaban)
        .num("score_point", g.score_point)
        .num("high_point", g.high_point)
        .num("salah", g.salah)
        .num("high_salah", g.high_salah)
        .num("view_top", w.view_top())
        .num("view_height", w.view_height())
        .num("screen_height", w.screen_height())
        .str("os", os_name(game_.platform.os))
        .done();
}

std::string Driver::entity_line(const Entity& e) const {
    Rect a = e.area();
    return JsonLine("entity")
        .str("type", e.type_name())
        .num("x", e.x)
        .num("y", e.y)
        .num("frame", e.frame())
        .num("speed", e.speed)
        .num("xscale", e.xscale)
        .num("yscale", e.yscale)
        .boolean("enabled", e.enabled())
        .num("left", a.left)
        .num("top", a.top)
        .num("right", a.right)
        .num("bottom", a.bottom)
        .done();
}

std::string Driver::texts_line() const {
    std::string items = "[";
    for (const DrawnText& t : host_.last_texts()) {
        // The opening bracket alone has size 1, so the first item gets no comma, and no texts at
        // all gives "[]".
        if (items.size() > 1) items += ',';
        char colour[8];
        // The mask keeps the colour to six hex digits, which with "#" and the closing zero fill
        // the eight bytes exactly: 0x24324A prints as "#24324A".
        std::snprintf(colour, sizeof colour, "#%06X", t.colour & 0xFFFFFFu);
        items += "{\"text\":" + JsonLine::quoted(t.text) + ",\"x\":" + JsonLine::number(t.x) +
            ",\"y\":" + JsonLine::number(t.y) + ",\"align\":\"" + (t.align == Align::Centre ? "center" : "left") +
            "\",\"color\":\"" + colour + "\",\"font\":" + std::to_string(t.font) + "}";
    }
    items += "]";
    return JsonLine("texts").num("frame", game_.world.frame()).raw("items", items).done();
}
