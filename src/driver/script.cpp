/*
 * Turns a script's text into checked commands and holds the name tables for commands, keys and ad
 * kinds. parse_script splits a line into words and hands them to check, which looks the first word
 * up in kCommands, tests how many words follow, and only then calls that command's own function,
 * if it has one. Those functions read args by position and store the numbers in the Command.
 * Errors travel back as strings, where empty means nothing is wrong.
 */
#include "driver/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "content/utf8.h"
#include "engine/text.h"
#include "riddle/keyboard.h"

namespace {
const struct {
    const char* name;
    AdKind kind;
} kAdKinds[] = {
    {"interstitial_displayed", AdKind::InterstitialDisplayed},
    {"interstitial_cached", AdKind::InterstitialCached},
    {"interstitial_failed", AdKind::InterstitialFailed},
    {"interstitial_dismissed", AdKind::InterstitialDismissed},
    {"interstitial_closed", AdKind::InterstitialClosed},
    {"interstitial_clicked", AdKind::InterstitialClicked},
    {"video_displayed", AdKind::VideoDisplayed},
    {"video_cached", AdKind::VideoCached},
    {"video_failed", AdKind::VideoFailed},
    {"video_ended", AdKind::VideoEnded},
    {"video_clicked", AdKind::VideoClicked},
    {"banner_displayed", AdKind::BannerDisplayed},
    {"banner_cached", AdKind::BannerCached},
    {"banner_failed", AdKind::BannerFailed},
    {"banner_dismissed", AdKind::BannerDismissed},
    {"banner_clicked", AdKind::BannerClicked},
    {"banner_removed", AdKind::BannerRemoved},
    {"rewarded_completed", AdKind::RewardedCompleted},
    {"other", AdKind::Other},
};

// strtod stops at the first character it can't use, so end must stand on the closing NUL: "12abc"
// stops at 'a' and is refused. An empty string would pass that test, hence its own check. strtod
// also reads "inf" and "nan", which isfinite turns away.
bool parse_double(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v) && std::fabs(v) < 1e7;
}

// The length is tested before atoll runs, which keeps the value in range. It counts leading zeros
// too, so "0000000005", ten characters, is refused. v may already be overwritten when the value
// proves to be below min.
bool parse_count(const std::string& s, long long& v, long long min) {
    if (s.empty() || s.size() > 9) return false;  // kMaxCount: nine digits
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::atoll(s.c_str());
    return v >= min && v <= kMaxCount;
}

// The twelve characters include the minus. A lone "-" is refused because no digit follows it, and
// v is left alone on failure.
bool parse_signed(const std::string& s, long long& v) {
    if (s.empty() || s.size() > 12) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    v = std::atoll(s.c_str());
    return true;
}

// Each command's own check of its arguments, once their number is right;
// each returns what is wrong, or empty.
std::string xy(Command& c) {
    if (!parse_double(c.args[0], c.x) || !parse_double(c.args[1], c.y)) return "X and Y must be numbers";
    return {};
}

std::string frames(Command& c) {
    if (!parse_count(c.args[0], c.count, 0))
        return "frames needs a whole number of frames, not '" + shown(c.args[0]) + "'";
    return {};
}

// With no word at this position, c.hold keeps its default of 2. The position is passed in because
// H is the third word of tap but the second of key and tap_entity.
std::string hold_at(Command& c, size_t at) {
    if (c.args.size() > at && !parse_count(c.args[at], c.hold, 1))
        return "H must be a whole number of frames, 1 or more";
    return {};
}

std::string tap(Command& c) {
    std::string e = xy(c);
    return e.empty() ? hold_at(c, 2) : e;
}

// Words are told apart by position alone, so N can only follow an H: the arguments "foo 5 2" give
// hold 5 and nth 2. TYPE itself isn't checked here.
std::string tap_entity(Command& c) {
    if (std::string e = hold_at(c, 1); !e.empty()) return e;
    if (c.args.size() == 3 && !parse_count(c.args[2], c.nth, 1)) return "N must be a whole number, 1 or more";
    return {};
}

std::string type(Command& c) {
    for (char ch : c.args[0])
        if (!key_labelled(ch)) return "no key types '" + shown(std::string(1, ch)) + "'";
    return {};
}

// The values an ad notice takes: a failure's code, a reward's flag, amount
// and currency, and none for the others.
std::string ad_values(Command& c) {
    // a[0] is the kind's name, so the values start at a[1] and the sizes tested are one more than
    // the number of values.
    const auto& a = c.args;
    AdKind k = c.notice.kind;
    if (k == AdKind::InterstitialFailed || k == AdKind::VideoFailed || k == AdKind::BannerFailed) {
        if (a.size() > 2) return "usage: ad KIND [CODE]";
        c.notice.code = 0;
        if (a.size() == 2 && !parse_signed(a[1], c.notice.code)) return "CODE must be a whole number";
        return {};
    }
    if (k == AdKind::RewardedCompleted) {
        if (a.size() != 1 && a.size() != 4) return "usage: ad rewarded_completed [FLAG AMOUNT CURRENCY]";
        if (a.size() == 4) {
            if (!parse_signed(a[1], c.notice.rewarded) || !parse_signed(a[2], c.notice.amount))
                return "FLAG and AMOUNT must be whole numbers";
            c.notice.currency = a[3];
        }
        return {};
    }
    // a[0] can be quoted without shown() because ad_kind_of has already matched it to a name in
    // kAdKinds.
    if (a.size() != 1) return "ad " + a[0] + " takes no values";
    return {};
}

std::string key(Command& c) {
    if (!(c.key = key_named(c.args[0]))) return "no key named '" + shown(c.args[0]) + "'";
    return hold_at(c, 1);
}

std::string wheel(Command& c) {
    if (!parse_double(c.args[0], c.y)) return "DY must be a number";
    return {};
}

// The kind must be set first, as ad_values chooses its rules by c.notice.kind.
std::string ad(Command& c) {
    if (!ad_kind_of(c.args[0], c.notice.kind)) return "unknown ad kind '" + shown(c.args[0]) + "'";
    return ad_values(c);
}

// The commands: the one list of their names, how many words each takes
// (an ad's values are its own to check), what else is checked, and whether
// it only prints what is, running no frame.
constexpr size_t kAny = 99;
// A null check means the word count is all that is tested. The functions index args up to min_args
// without looking at its size, so lowering a min_args without changing its function would read
// past the end.
const struct {
    std::string_view name;
    CommandKind kind;
    size_t min_args, max_args;
    std::string_view usage;
    std::string (*check)(Command&);
    bool reads_only;
} kCommands[] = {
    {"frames", CommandKind::Frames, 1, 1, "frames N", frames, false},
    {"down", CommandKind::Down, 2, 2, "down X Y", xy, false},
    {"move", CommandKind::Move, 2, 2, "move X Y", xy, false},
    {"up", CommandKind::Up, 0, 0, "up", nullptr, false},
    {"tap", CommandKind::Tap, 2, 3, "tap X Y [H]", tap, false},
    {"tap_entity", CommandKind::TapEntity, 1, 3, "tap_entity TYPE [H] [N]", tap_entity, false},
    {"type", CommandKind::Type, 1, 1, "type TEXT", type, false},
    {"key", CommandKind::Key, 1, 2, "key NAME [H]", key, false},
    {"wheel", CommandKind::Wheel, 1, 1, "wheel DY", wheel, false},
    {"back", CommandKind::Back, 0, 0, "back", nullptr, false},
    {"ad", CommandKind::Ad, 1, kAny, "ad KIND [CODE]", ad, false},
    {"state", CommandKind::State, 0, 0, "state", nullptr, true},
    {"entities", CommandKind::Entities, 0, 1, "entities [TYPE]", nullptr, true},
    {"texts", CommandKind::Texts, 0, 0, "texts", nullptr, true},
    {"spoken", CommandKind::Spoken, 0, 0, "spoken", nullptr, true},
    {"log", CommandKind::Log, 0, 0, "log", nullptr, true},
    {"screenshot", CommandKind::Screenshot, 1, 1, "screenshot FILE", nullptr, false},
    {"quit", CommandKind::Quit, 0, 0, "quit", nullptr, false},
};

// Checks one command's name and arguments; returns what is wrong, or empty.
std::string check(Command& c) {
    const auto def =
        std::find_if(std::begin(kCommands), std::end(kCommands), [&](const auto& d) { return c.name == d.name; });
    if (def == std::end(kCommands)) return "unknown command '" + shown(c.name) + "'";
    c.kind = def->kind;
    if (c.args.size() < def->min_args || c.args.size() > def->max_args) return "usage: " + std::string(def->usage);
    return def->check ? def->check(c) : std::string();
}
}  // namespace

bool reads_only(CommandKind kind) {
    for (const auto& d : kCommands)
        if (d.kind == kind) return d.reads_only;
    return false;
}

// A single character is settled before the table: letters are folded to capitals, so "a" and "A"
// both give 'A'. Longer names must match exactly, in lower case. "space" and "_" name the same
// key.
int key_named(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return c;
        return 0;
    }
    static constexpr struct {
        std::string_view name;
        int key;
    } kNamed[] = {
        {"space", '_'},
        {"backspace", keycode::kDelete},
        {"enter", keycode::kEnter},
        {"up", keycode::kUp},
        {"down", keycode::kDown},
        {"pageup", keycode::kPageUp},
        {"pagedown", keycode::kPageDown},
        {"home", keycode::kHome},
        {"end", keycode::kEnd},
        {"hint", keycode::kHint},
    };
    for (const auto& k : kNamed)
        if (k.name == name) return k.key;
    return 0;
}

bool ad_kind_of(std::string_view name, AdKind& kind) {
    for (const auto& k : kAdKinds)
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

// The pointer is to a string literal, so it stays valid and is not to be freed.
const char* ad_kind_name(AdKind kind) {
    for (const auto& k : kAdKinds)
        if (k.kind == kind) return k.name;
    return "other";
}

std::string shown(std::string_view input) { return shown_text(input); }

// Commands are appended without clearing out, and those before a bad line are already in it when
// parsing fails, so use out as a whole script only after true.
bool parse_script(const std::string& text, std::vector<Command>& out, ScriptError& error) {
    // Refused whole, before any line runs: the line named is the one where
    // the limit is passed or the NUL stands.
    const auto line_at = [&](size_t at) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    if (text.size() > kMaxScriptBytes) {
        error = {line_at(kMaxScriptBytes),
                 "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes (1 MiB); split it"};
        return false;
    }
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        error = {line_at(nul), "a NUL byte in the script"};
        return false;
    }
    return each_line(text, [&](const std::string& line, int n) {
        std::istringstream words(line);
        Command c;
        c.line = n;
        // Blank lines and comments give no command. A # later in the line is an ordinary word:
        // "tap 10 20 # x" has four arguments and fails tap's limit of three.
        if (!(words >> c.name) || c.name[0] == '#') return true;
        // There is no quoting, so an argument can't contain a space. A carriage return at the
        // line's end is dropped as white space.
        for (std::string w; words >> w;) c.args.push_back(w);
        std::string why = check(c);
        if (!why.empty()) {
            error = {n, why};
            return false;
        }
        out.push_back(std::move(c));
        return true;
    });
}
