#pragma once
// A game opened on the level map, with progress stored before the start.
#include <gtest/gtest.h>

#include <string>

#include "core/catalogue.h"
#include "levelmap/layout.h"
#include "support.h"

namespace levelmap_testing {

using namespace testing_support;

inline std::filesystem::path stored_high(const TempDir& dir, long long high) {
    if (high > 0) dir.write("xyz.ini", "[score]\nhighscore=" + std::to_string(high) + "\n");
    return dir.path();
}

struct OnMap {
    explicit OnMap(long long high = 0, Os os = Os::Desktop) : play(stored_high(dir, high), os) {
        play.world().goto_screen("r_level");
        play.run("frames 1\nlog\n");  // the opening's events are not what the tests look at
    }
    Entity& button(int level) {
        Entity* e = play.world().find(level_button_type(level));
        EXPECT_NE(e, nullptr) << level;
        return *e;
    }
    std::string tap_level(int level, int hold) {
        return "tap_entity " + std::string(level_button_type(level)) + " " + std::to_string(hold) + "\n";
    }
    // A tap on the gap between the first two columns of the first row: no
    // entity there, only the hold counter and the drag scroller notice it.
    static std::string tap_gap(int hold) {
        return "tap " + std::to_string((levelmap_layout::button_x(1) + levelmap_layout::button_x(2)) / 2) + " " +
            std::to_string(static_cast<int>(levelmap_layout::button_y(1))) + " " + std::to_string(hold) + "\n";
    }
    std::vector<std::string> state_and_log(const std::string& script) { return play.run(script + "state\nlog\n"); }

    TempDir dir;
    Play play;
};

inline std::vector<std::string> with_field(const std::vector<std::string>& lines, const std::string& kind,
                                           const std::string& key, const std::string& value) {
    std::vector<std::string> out;
    for (const auto& l : of_kind(lines, kind))
        if (field(l, key) == value) out.push_back(l);
    return out;
}

}  // namespace levelmap_testing
