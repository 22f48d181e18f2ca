#include <gtest/gtest.h>

#include "map_support.h"

using namespace levelmap_testing;

namespace {
constexpr std::string_view kClick = "snd_key_berulang";

struct TapRow {
    bool passes;
    long long after;  // klik once the release is over
};

// Taps of 5 frames each from a cleared counter; the running count at each
// release is 5, 10, 15, 20, 25 (cleared), 5.
constexpr long long kAfter[6] = {5, 10, 15, 20, 0, 5};
}  // namespace

TEST(TapFilter, FiveFrameTapsPassBelowTwentyAndClearOnlyPastIt) {
    // Level 2 is locked with no progress: a passing tap says "Terkunci".
    OnMap map;
    constexpr TapRow rows[6] = {{true, 5}, {true, 10}, {true, 15}, {false, 20}, {false, 0}, {true, 5}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        auto lines = map.state_and_log(map.tap_level(2, 5));
        EXPECT_EQ(num(lines[0], "klik"), rows[i].after);
        EXPECT_EQ(with_field(lines, "message", "text", "Terkunci").size(), rows[i].passes ? 1u : 0u);
        EXPECT_EQ(map.button(2).xscale, rows[i].passes ? 1 : 0.7);
        EXPECT_EQ(map.button(2).yscale, rows[i].passes ? 1 : 0.7);
        EXPECT_EQ(with_field(lines, "sound", "op", "play").size(), 1u);  // the click, pass or fail
    }
}

// The same running count on an open level: a pass takes the level, a fail
// leaves skor and the screen alone.
TEST(TapFilter, FiveFrameTapsOnAnOpenLevelFollowTheSameTable) {
    constexpr bool passes[6] = {true, true, true, false, false, true};
    for (int tap = 1; tap <= 6; ++tap) {
        SCOPED_TRACE(tap);
        OnMap map(40);
        std::string script;
        for (int i = 1; i < tap; ++i) script += OnMap::tap_gap(5);
        auto lines = map.state_and_log(script + map.tap_level(12, 5));
        EXPECT_EQ(num(lines[0], "klik"), kAfter[tap - 1]);
        EXPECT_EQ(num(lines[0], "skor"), passes[tap - 1] ? 12 : 0);
        lines = map.state_and_log("frames 20\n");
        EXPECT_EQ(field(lines[0], "screen"), passes[tap - 1] ? "r_soal4" : "r_level");
    }
}

TEST(TapFilter, LevelOnePassesEveryFiveFrameTapAndChangesAtOnce) {
    for (int tap = 1; tap <= 6; ++tap) {
        SCOPED_TRACE(tap);
        OnMap map;
        std::string script;
        for (int i = 1; i < tap; ++i) script += OnMap::tap_gap(5);
        auto lines = map.state_and_log(script + map.tap_level(1, 5));
        EXPECT_EQ(field(lines[0], "screen"), "r_soal");
        EXPECT_EQ(num(lines[0], "skor"), 1);
        EXPECT_EQ(num(lines[0], "klik"), kAfter[tap - 1]);
        auto changes = of_kind(lines, "screen");
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(num(changes[0], "frame"), num(lines[0], "frame"));  // in the frame of the release
        EXPECT_TRUE(of_kind(lines, "message").empty());
    }
}

TEST(TapFilter, LevelOneBlocksWithTerkunciFromThirtyFrames) {
    struct Row {
        int gap_taps, hold;  // klik at the release: 5 * gap_taps + hold
        bool passes;
    };
    const Row rows[] = {{0, 29, true}, {4, 9, true}, {0, 30, false}, {4, 10, false}, {0, 45, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(5 * r.gap_taps + r.hold);
        OnMap map;
        std::string script;
        for (int i = 0; i < r.gap_taps; ++i) script += OnMap::tap_gap(5);
        auto lines = map.state_and_log(script + map.tap_level(1, r.hold));
        EXPECT_EQ(num(lines[0], "klik"), 0);  // every one of these holds passes 20
        EXPECT_EQ(field(lines[0], "screen"), r.passes ? "r_soal" : "r_level");
        EXPECT_EQ(num(lines[0], "skor"), r.passes ? 1 : 0);
        auto blocked = with_field(lines, "message", "blocking", "true");
        EXPECT_EQ(blocked.size(), r.passes ? 0u : 1u);
        if (r.passes) continue;
        EXPECT_EQ(field(blocked[0], "text"), "Terkunci");
        // The standard release look: animation for 20 frames, then frame 0.
        EXPECT_EQ(map.button(1).speed, 0.3);
        map.play.run("frames 19\n");
        EXPECT_EQ(map.button(1).speed, 0.3);
        map.play.run("frames 1\n");
        EXPECT_EQ(map.button(1).speed, 0);
        EXPECT_EQ(map.button(1).frame(), 0);
    }
}

// A drag that scrolls the map and ends over an open button: the frames held
// decide. The map follows the finger, so the drag ends on a button to the
// right of the one it began on.
TEST(TapFilter, ADragEndingOnAnOpenButtonOpensItOnlyWhenShort) {
    struct Row {
        int held;
        bool opens;
        long long after;
    };
    for (Row r : {Row{19, true, 19}, Row{20, false, 20}, Row{21, false, 0}, Row{40, false, 0}}) {
        SCOPED_TRACE(r.held);
        OnMap map(40);
        Entity& start = map.button(35);
        double x = start.x, y = start.y;
        std::string script = "down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        // Up 240 points and across three columns, over the frames held.
        for (int i = 1; i < r.held; ++i)
            script += "move " + std::to_string(x + 162.0 * i / (r.held - 1)) + " " +
                      std::to_string(y - 240.0 * i / (r.held - 1)) + "\n";
        auto lines = map.state_and_log(script + "up\n");
        EXPECT_DOUBLE_EQ(map.play.world().view_top(), 240);
        Entity& end = map.button(38);
        EXPECT_EQ(num(lines[0], "klik"), r.after);
        EXPECT_EQ(num(lines[0], "skor"), r.opens ? 38 : 0);
        EXPECT_EQ(end.xscale, 1);  // never pressed: a failing release leaves its scale
        EXPECT_EQ(with_field(lines, "sound", "op", "play").size(), 1u);
        // Read before the level opens: the change of screen frees the button.
        EXPECT_EQ(start.xscale, 0.7);  // pressed, never released over
        lines = map.state_and_log("frames 20\n");
        EXPECT_EQ(field(lines[0], "screen"), r.opens ? "r_soal6" : "r_level");
    }
}

TEST(TapFilter, APressReleasedOffTheButtonLeavesItShrunkAndSilent) {
    OnMap map(40);
    Entity& b = map.button(5);
    std::string at = std::to_string(b.x) + " " + std::to_string(b.y);
    // Off to the side, into the gap before the next column: no scroll.
    auto lines = map.state_and_log("down " + at + "\nmove " + std::to_string(b.x + 27) + " " +
                                   std::to_string(b.y) + "\nup\nframes 30\n");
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
