#include "driver/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "content/utf8.h"
#include "engine/text.h"
#include "riddle/keyboard.h"

namespace {
const struct {
    const char* name;
    AdKind kind;
} kAdKinds[] = {
    {"interstitial_displayed", AdKind::InterstitialDisplayed}, {"interstitial_cached", AdKind::InterstitialCached},
    {"interstitial_failed", AdKind::InterstitialFailed},       {"interstitial_dismissed", AdKind::InterstitialDismissed},
    {"interstitial_closed", AdKind::InterstitialClosed},       {"interstitial_clicked", AdKind::InterstitialClicked},
    {"video_displayed", AdKind::VideoDisplayed},               {"video_cached", AdKind::VideoCached},
    {"video_failed", AdKind::VideoFailed},                     {"video_ended", AdKind::VideoEnded},
    {"video_clicked", AdKind::VideoClicked},                   {"banner_displayed", AdKind::BannerDisplayed},
    {"banner_cached", AdKind::BannerCached},                   {"banner_failed", AdKind::BannerFailed},
    {"banner_dismissed", AdKind::BannerDismissed},             {"banner_clicked", AdKind::BannerClicked},
    {"banner_removed", AdKind::BannerRemoved},                 {"rewarded_completed", AdKind::RewardedCompleted},
    {"other", AdKind::Other},
};

bool parse_double(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v) && std::fabs(v) < 1e7;
}

bool parse_count(const std::string& s, long long& v, long long min) {
    if (s.empty() || s.size() > 9) return false;  // kMaxCount: nine digits
    for (char c : s)
        if (c < '0' || c > '9') return false;
    v = std::atoll(s.c_str());
    return v >= min && v <= kMaxCount;
}

bool parse_signed(const std::string& s, long long& v) {
    if (s.empty() || s.size() > 12) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    v = std::atoll(s.c_str());
    return true;
}

// Checks one command's arguments; returns what is wrong, or empty.
std::string check(Command& c) {
    const auto& a = c.args;
    auto want = [&](size_t lo, size_t hi, const char* usage) -> std::string {
        if (a.size() < lo || a.size() > hi) return std::string("usage: ") + usage;
        return {};
    };
    std::string e;
    if (c.name == "frames") {
        if (!(e = want(1, 1, "frames N")).empty()) return e;
        if (!parse_count(a[0], c.count, 0)) return "frames needs a whole number of frames, not '" + shown(a[0]) + "'";
    } else if (c.name == "down" || c.name == "move") {
        if (!(e = want(2, 2, c.name == "down" ? "down X Y" : "move X Y")).empty()) return e;
        if (!parse_double(a[0], c.x) || !parse_double(a[1], c.y)) return "X and Y must be numbers";
    } else if (c.name == "tap") {
        if (!(e = want(2, 3, "tap X Y [H]")).empty()) return e;
        if (!parse_double(a[0], c.x) || !parse_double(a[1], c.y)) return "X and Y must be numbers";
        if (a.size() == 3 && !parse_count(a[2], c.hold, 1)) return "H must be a whole number of frames, 1 or more";
    } else if (c.name == "tap_entity") {
        if (!(e = want(1, 3, "tap_entity TYPE [H] [N]")).empty()) return e;
        if (a.size() >= 2 && !parse_count(a[1], c.hold, 1)) return "H must be a whole number of frames, 1 or more";
        if (a.size() == 3 && !parse_count(a[2], c.nth, 1)) return "N must be a whole number, 1 or more";
    } else if (c.name == "type") {
        if (!(e = want(1, 1, "type TEXT")).empty()) return e;
        for (char ch : a[0])
            if (!key_labelled(ch)) return "no key types '" + shown(std::string(1, ch)) + "'";
    } else if (c.name == "key") {
        if (!(e = want(1, 2, "key NAME [H]")).empty()) return e;
        if (!(c.key = key_named(a[0]))) return "no key named '" + shown(a[0]) + "'";
        if (a.size() == 2 && !parse_count(a[1], c.hold, 1)) return "H must be a whole number of frames, 1 or more";
    } else if (c.name == "wheel") {
        if (!(e = want(1, 1, "wheel DY")).empty()) return e;
        if (!parse_double(a[0], c.y)) return "DY must be a number";
    } else if (c.name == "ad") {
        if (a.empty()) return "usage: ad KIND [CODE]";
        bool known = false;
        for (const auto& k : kAdKinds)
            if (a[0] == k.name) {
                c.notice.kind = k.kind;
                known = true;
            }
        if (!known) return "unknown ad kind '" + shown(a[0]) + "'";
        AdKind k = c.notice.kind;
        if (k == AdKind::InterstitialFailed || k == AdKind::VideoFailed || k == AdKind::BannerFailed) {
            if (!(e = want(1, 2, "ad KIND [CODE]")).empty()) return e;
            c.notice.code = 0;
            if (a.size() == 2 && !parse_signed(a[1], c.notice.code)) return "CODE must be a whole number";
        } else if (k == AdKind::RewardedCompleted) {
            if (a.size() != 1 && a.size() != 4) return "usage: ad rewarded_completed [FLAG AMOUNT CURRENCY]";
            if (a.size() == 4) {
                if (!parse_signed(a[1], c.notice.rewarded) || !parse_signed(a[2], c.notice.amount))
                    return "FLAG and AMOUNT must be whole numbers";
                c.notice.currency = a[3];
            }
        } else if (a.size() != 1) {
            return "ad " + a[0] + " takes no values";
        }
    } else if (c.name == "entities") {
        return want(0, 1, "entities [TYPE]");
    } else if (c.name == "screenshot") {
        return want(1, 1, "screenshot FILE");
    } else if (c.name == "up" || c.name == "back" || c.name == "state" || c.name == "texts" ||
               c.name == "log" || c.name == "spoken" || c.name == "quit") {
        return want(0, 0, c.name.c_str());
    } else {
        return "unknown command '" + shown(c.name) + "'";
    }
    return {};
}
}  // namespace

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
        {"space", '_'},           {"backspace", keycode::kDelete}, {"enter", keycode::kEnter},   {"up", keycode::kUp},
        {"down", keycode::kDown},    {"pageup", keycode::kPageUp},    {"pagedown", keycode::kPageDown},
        {"home", keycode::kHome},    {"end", keycode::kEnd},          {"hint", keycode::kHint},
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

const char* ad_kind_name(AdKind kind) {
    for (const auto& k : kAdKinds)
        if (k.kind == kind) return k.name;
    return "other";
}

std::string shown(std::string_view input) { return shown_text(input); }

bool parse_script(const std::string& text, std::vector<Command>& out, ScriptError& error) {
    // Refused whole, before any line runs: the line named is the one where
    // the limit is passed or the NUL stands.
    const auto line_at = [&](size_t at) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    if (text.size() > kMaxScriptBytes) {
        error = {line_at(kMaxScriptBytes), "the script is longer than " + std::to_string(kMaxScriptBytes) +
                                               " bytes (1 MiB); split it"};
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
        if (!(words >> c.name) || c.name[0] == '#') return true;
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
