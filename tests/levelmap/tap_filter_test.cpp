#include <gtest/gtest.h>

#include "levelmap/drag_scroller.h"
#include "map_support.h"

using namespace levelmap_testing;

namespace {
std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
}  // namespace

// Each press is judged by its own frames: taps of 5 frames on a locked level
// all pass and say "Terkunci", however many came before.
TEST(TapFilter, EveryFiveFrameTapIsJudgedOnItsOwn) {
    OnMap map;  // level 2 is locked with no progress
    for (int tap = 1; tap <= 6; ++tap) {
        SCOPED_TRACE(tap);
        auto lines = map.state_and_log(map.tap_level(2, 5));
        EXPECT_EQ(num(lines[0], "klik"), 0);  // cleared by the release
        EXPECT_EQ(with_field(lines, "message", "text", "Terkunci").size(), 1u);
        EXPECT_EQ(map.button(2).xscale, 1);
        EXPECT_EQ(map.button(2).yscale, 1);
        EXPECT_EQ(with_field(lines, "sound", "op", "play").size(), 1u);  // the click
    }
}

// What came before a short tap, on the gap between buttons or as a scroll of
// the map, leaves nothing behind: the tap opens an open level, and level 1.
TEST(TapFilter, AShortTapOpensWhateverPressesCameBefore) {
    struct Before {
        const char* name;
        std::string script;
    };
    const std::string scroll = "down 216 600\n" +
        [] {
            std::string s;
            for (int i = 1; i < 14; ++i) s += "move 216 " + std::to_string(600 - 10 * i) + "\n";
            return s;
        }() +
        "up\nmove 216 600\n";
    const Before befores[] = {
        {"nothing", ""},
        {"five taps of 5 frames",
         OnMap::tap_gap(5) + OnMap::tap_gap(5) + OnMap::tap_gap(5) + OnMap::tap_gap(5) + OnMap::tap_gap(5)},
        {"a press of 19 frames", OnMap::tap_gap(19)},
        {"a press of 20 frames", OnMap::tap_gap(20)},
        {"a press of 45 frames", OnMap::tap_gap(45)},
        {"a scroll of 14 frames", scroll},
    };
    for (const Before& b : befores) {
        SCOPED_TRACE(b.name);
        for (int level : {12, 1}) {
            SCOPED_TRACE(level);
            OnMap map(40);
            map.play.run(b.script);
            // Twice: the first tap leaves nothing for the second either.
            for (int tap = 1; tap <= 2; ++tap) {
                auto lines = map.state_and_log(map.tap_level(level, 6));
                EXPECT_EQ(num(lines[0], "klik"), 0);
                EXPECT_EQ(num(lines[0], "skor"), level) << "tap " << tap;
                if (level == 1) break;  // level 1 opens at once
            }
            auto lines = map.state_and_log("frames 20\n");
            EXPECT_EQ(field(lines[0], "screen"), level == 1 ? "r_soal" : "r_soal4");
        }
    }
}

TEST(TapFilter, LevelOneChangesAtOnceInTheFrameOfThePassingRelease) {
    OnMap map;
    auto lines = map.state_and_log(map.tap_level(1, 5));
    EXPECT_EQ(field(lines[0], "screen"), "r_soal");
    EXPECT_EQ(num(lines[0], "skor"), 1);
    auto changes = of_kind(lines, "screen");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(num(changes[0], "frame"), num(lines[0], "frame"));
    EXPECT_TRUE(of_kind(lines, "message").empty());
}

// The bounds of a single press: levels 2 to 128 pass below 20 frames, level 1
// below 30; too long a press clicks (level 1: the blocking "Terkunci").
TEST(TapFilter, ThePressAloneDecidesAtTwentyAndAtThirty) {
    struct Row {
        int level, gap_taps, hold;
        bool passes;
    };
    const Row rows[] = {
        {12, 0, 19, true}, {12, 3, 19, true}, {12, 0, 20, false}, {12, 3, 20, false}, {12, 0, 30, false},
        {1, 0, 29, true},  {1, 4, 29, true},  {1, 0, 30, false},  {1, 4, 30, false},  {1, 0, 45, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + ": " + std::to_string(r.gap_taps) + " taps, then " +
                     std::to_string(r.hold));
        OnMap map(40);
        std::string script;
        for (int i = 0; i < r.gap_taps; ++i) script += OnMap::tap_gap(5);
        map.play.run(script + "log\n");
        auto lines = map.state_and_log(map.tap_level(r.level, r.hold));
        EXPECT_EQ(num(lines[0], "klik"), 0);
        EXPECT_EQ(num(lines[0], "skor"), r.passes ? r.level : 0);
        EXPECT_EQ(with_field(lines, "sound", "op", "play").size(), 1u);  // the click, pass or fail
        auto blocked = with_field(lines, "message", "blocking", "true");
        EXPECT_EQ(blocked.size(), r.level == 1 && !r.passes ? 1u : 0u);
        if (r.level != 1) {
            EXPECT_EQ(map.button(r.level).xscale, r.passes ? 1 : 0.7);  // a failing release leaves it pressed
            lines = map.state_and_log("frames 20\n");
            EXPECT_EQ(field(lines[0], "screen"), r.passes ? "r_soal4" : "r_level");
        } else if (!r.passes) {
            EXPECT_EQ(field(blocked[0], "text"), "Terkunci");
            EXPECT_EQ(field(lines[0], "screen"), "r_level");
            // The standard release look: animation for 20 frames, then frame 0.
            EXPECT_EQ(map.button(1).speed, 0.3);
            map.play.run("frames 19\n");
            EXPECT_EQ(map.button(1).speed, 0.3);
            map.play.run("frames 1\n");
            EXPECT_EQ(map.button(1).speed, 0);
            EXPECT_EQ(map.button(1).frame(), 0);
        } else {
            EXPECT_EQ(field(lines[0], "screen"), "r_soal");
        }
    }
}

// A press whose pointer strays more than 10 display units from where it went
// down is a drag: its release opens nothing and says nothing, on an open, a
// locked or the first level, and leaves the button unpressed. Moving up
// scrolls the map with the finger, so the release still lands on the button
// pressed.
TEST(TapFilter, APressThatStraysPastTenUnitsIsADragAndOpensNothing) {
    struct Path {
        const char* name;
        std::vector<std::pair<double, double>> moves;  // from the button's centre, one frame each
        bool tap;
    };
    const Path paths[] = {
        {"still", {}, true},
        {"10 across", {{5, 0}, {10, 0}}, true},
        {"10 up, the map following", {{0, -5}, {0, -10}}, true},
        {"7 across and 7 down", {{7, 7}}, true},
        {"11 across", {{11, 0}}, false},
        {"8 across and 8 up", {{8, -8}}, false},
        {"11 up, the map following", {{0, -6}, {0, -11}}, false},
        {"out 20 and back", {{20, 0}, {0, 0}}, false},
    };
    struct Button {
        int level;
        long long high;
    };
    for (const Path& p : paths) {
        for (Button b : {Button{12, 40}, Button{41, 40}, Button{1, 0}}) {
            SCOPED_TRACE(std::string(p.name) + ", level " + std::to_string(b.level));
            OnMap map(b.high);
            Entity& button = map.button(b.level);
            const double x = button.x, y = button.y - map.play.world().view_top();
            std::string script = "down " + at(x, y);
            for (auto [dx, dy] : p.moves) script += "move " + at(x + dx, y + dy);
            auto lines = map.state_and_log(script + "up\nframes 1\n");
            bool open = b.level <= b.high || b.level == 1;
            EXPECT_EQ(with_field(lines, "sound", "op", "play").size(), p.tap ? 1u : 0u);
            EXPECT_EQ(of_kind(lines, "message").size(), p.tap && !open ? 1u : 0u);
            EXPECT_EQ(num(lines[0], "skor"), p.tap && open ? b.level : 0);
            EXPECT_EQ(field(lines[0], "screen"), p.tap && b.level == 1 ? "r_soal" : "r_level");
            // Every path ends over the button: tap or drag, it looks untouched
            // (a tap on level 1 has left the map, button and all).
            if (!(p.tap && b.level == 1)) {
                EXPECT_EQ(button.xscale, 1);
                EXPECT_EQ(button.frame(), open ? 0 : 2);
            }
            if (b.level == 1 || !p.tap || !open) continue;
            lines = map.state_and_log("frames 20\n");
            EXPECT_EQ(field(lines[0], "screen"), "r_soal4");
        }
    }
}

// A drag that scrolls the map and ends over an open button opens nothing,
// however short, and the next short tap opens as ever. The map follows the
// finger, so the drag ends on a button to the right of the one it began on.
TEST(TapFilter, ADragEndingOnAnOpenButtonOpensNothingHoweverShort) {
    for (int held : {3, 19, 20, 21, 40}) {
        SCOPED_TRACE(held);
        OnMap map(40);
        Entity& start = map.button(35);
        double x = start.x, y = start.y;
        std::string script = "down " + at(x, y);
        // Up 240 points and across three columns, over the frames held.
        for (int i = 1; i < held; ++i) script += "move " + at(x + 162.0 * i / (held - 1), y - 240.0 * i / (held - 1));
        auto lines = map.state_and_log(script + "up\n");
        EXPECT_DOUBLE_EQ(map.play.world().view_top(), 240);
        Entity& end = map.button(38);
        EXPECT_EQ(num(lines[0], "klik"), 0);
        EXPECT_EQ(num(lines[0], "skor"), 0);
        EXPECT_EQ(end.xscale, 1);  // never pressed
        EXPECT_EQ(start.xscale, 0.7);  // pressed, never released over
        EXPECT_TRUE(with_field(lines, "sound", "op", "play").empty());
        EXPECT_TRUE(of_kind(lines, "message").empty());
        lines = map.state_and_log("frames 20\n" + map.tap_level(38, 4) + "frames 20\n");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(field(lines[0], "screen"), "r_soal6");
        EXPECT_EQ(num(lines[0], "skor"), 38);
    }
}

TEST(TapFilter, APressReleasedOffTheButtonLeavesItShrunkAndSilent) {
    OnMap map(40);
    Entity& b = map.button(5);
    // Off to the side, into the gap before the next column: no scroll.
    auto lines = map.state_and_log("down " + at(b.x, b.y) + "move " + at(b.x + 27, b.y) + "up\nframes 30\n");
    EXPECT_EQ(b.xscale, 0.7);
    EXPECT_EQ(b.yscale, 0.7);
    EXPECT_EQ(field(lines[0], "screen"), "r_level");
    EXPECT_EQ(num(lines[0], "skor"), 0);
    EXPECT_TRUE(with_field(lines, "sound", "op", "play").empty());
    EXPECT_EQ(with_field(lines, "sound", "op", "stop").size(), 1u);  // the press stops the click
    EXPECT_TRUE(of_kind(lines, "message").empty());
    // Its next passing release brings it back.
    map.state_and_log(map.tap_level(5, 2));
    EXPECT_EQ(b.xscale, 1);
}

// The map follows the finger, so a drag that begins on a button ends on it:
// its release opens nothing, but the button looks as it did before the press,
// level 1 in its open frame, the others at full size.
TEST(TapFilter, ADragReleasedOverAButtonGivesItBackItsLook) {
    struct Row {
        int level;
        long long high;
        int held;  // frames, the scroll spread over them
    };
    const Row rows[] = {{1, 0, 6}, {1, 0, 40}, {12, 40, 6}, {12, 40, 40}, {41, 40, 6}, {41, 40, 40}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + ", held " + std::to_string(r.held));
        OnMap map(r.high);
        Entity& button = map.button(r.level);
        const double x = button.x, y = button.y - map.play.world().view_top();
        std::string script = "down " + at(x, y);
        for (int i = 1; i < r.held; ++i) script += "move " + at(x, y - 120.0 * i / (r.held - 1));
        auto lines = map.state_and_log(script + "up\n");
        ASSERT_DOUBLE_EQ(map.play.world().view_top(), 120);  // scrolled, and still over the button
        EXPECT_EQ(field(lines[0], "screen"), "r_level");
        EXPECT_EQ(num(lines[0], "skor"), 0);
        EXPECT_TRUE(with_field(lines, "sound", "op", "play").empty());
        EXPECT_TRUE(of_kind(lines, "message").empty());
        const bool open = r.level == 1 || r.level <= r.high;
        for (int settle : {0, 30}) {
            SCOPED_TRACE(settle);
            map.play.run("frames " + std::to_string(settle) + "\n");
            EXPECT_EQ(button.frame(), open ? 0 : 2);
            EXPECT_EQ(button.speed, 0);
            EXPECT_EQ(button.xscale, 1);
            EXPECT_EQ(button.yscale, 1);
        }
        EXPECT_EQ(map.play.world().screen(), "r_level");
    }
}
