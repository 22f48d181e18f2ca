#include <gtest/gtest.h>

#include "levelmap/level_buttons.h"
#include "map_support.h"

using namespace levelmap_testing;
using namespace levelmap_layout;

namespace {
constexpr const char* kFirstRow[8] = {"o_nlv_111111111111", "o_nlv_222222222", "o_nlv_3333333333", "o_nlv_444444444",
                                      "o_nlv_555555555",    "o_nlv_6666666",   "o_nlv_77777777",   "o_nlv_8888888"};

std::string expected_type(int level) {
    int n = (level - 1) / 8 + 1, m = (level - 1) % 8 + 1;
    return n == 1 ? kFirstRow[m - 1] : "o_nlv" + std::to_string(n) + "_" + std::to_string(m);
}
}  // namespace

TEST(LevelMap, HoldsOneButtonOfEachLevelInRowsOfEightOnAMapTallerThanTheDisplay) {
    OnMap map;
    World& w = map.play.world();
    EXPECT_GT(w.screen_height(), w.view_height());
    int below_the_display = 0;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        std::string type = expected_type(level);
        Entity* e = w.find(type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(w.find(type, 2), nullptr);
        if (level == 1) {
            EXPECT_NE(dynamic_cast<FirstLevelButton*>(e), nullptr);
        } else {
            auto* b = dynamic_cast<LevelButton*>(e);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->level(), level);
        }
        Rect a = e->area();
        EXPECT_GE(a.right - a.left, 44);
        EXPECT_GE(a.bottom - a.top, 44);
        // Clear of the display's edges, where a phone's case and curved glass sit.
        EXPECT_GE(a.left, 8);
        EXPECT_LE(a.right, w.screen_width() - 8);
        EXPECT_LE(a.bottom, w.screen_height());
        if (a.bottom > w.view_height()) ++below_the_display;
        // Left to right in a row, rows downwards, none touching another.
        if (level % 8 != 1) {
            EXPECT_LT(w.find(expected_type(level - 1))->area().right, a.left);
        }
        if (level > 8) {
            EXPECT_LT(w.find(expected_type(level - 8))->area().bottom, a.top);
        }
    }
    EXPECT_GE(below_the_display, 5 * 8);  // the later rows need a scroll
}

// Open looks follow the stored progress from the first frame on.
TEST(LevelMap, ShowsEachButtonOpenExactlyWhenItsLevelIsOpen) {
    for (long long high : {0LL, 1LL, 40LL, 129LL}) {
        SCOPED_TRACE(high);
        OnMap map(high);
        for (int level = 1; level <= kLevels; ++level) {
            bool open = level == 1 || high >= level;
            EXPECT_EQ(map.button(level).frame(), open ? 0 : 2) << level;
            EXPECT_EQ(map.button(level).speed, 0) << level;
        }
    }
}

TEST(LevelMap, WithHigh40OpensLevel40OnItsScreenTwentyFramesLaterAndLocks41) {
    OnMap map(40);
    auto lines = map.state_and_log(map.tap_level(41, 2));
    auto messages = of_kind(lines, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(field(messages[0], "text"), "Terkunci");
    EXPECT_EQ(field(messages[0], "blocking"), "false");
    EXPECT_EQ(field(lines[0], "screen"), "r_level");
    EXPECT_EQ(num(lines[0], "skor"), 0);
    EXPECT_EQ(map.button(41).xscale, 1);

    lines = map.state_and_log(map.tap_level(40, 2));
    long long released = num(lines[0], "frame");
    EXPECT_EQ(num(lines[0], "skor"), 40);
    EXPECT_TRUE(of_kind(lines, "message").empty());
    EXPECT_EQ(map.button(40).xscale, 1);
    lines = map.state_and_log("frames 19\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_level");
    lines = map.state_and_log("frames 1\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_soal8");
    EXPECT_EQ(num(lines[0], "skor"), 40);
    EXPECT_EQ(num(lines[0], "high"), 40);
    auto changes = of_kind(lines, "screen");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(num(changes[0], "frame"), released + 20);
}

// Every level leads to its catalogue screen; the later rows are scrolled to first.
TEST(LevelMap, EachOpenLevelLeadsToTheScreenOfItsLevel) {
    for (int level : {1, 2, 9, 40, 96, 97, 98, 99, 100, 125, 128}) {
        SCOPED_TRACE(level);
        OnMap map(129);  // opens at the end of the map, where level 128 stands
        if (level <= 64) map.play.run("down 216 100\nmove 216 700\nup\n");
        auto lines = map.state_and_log(map.tap_level(level, 2) + "frames 20\n");
        EXPECT_EQ(field(lines[0], "screen"), level_screen(level));
        EXPECT_EQ(num(lines[0], "skor"), level);
    }
}

// A second tap on another level during the countdown of the first is
// ignored: the level whose screen opens is the one skor holds, whichever of
// the two comes first, level 1 too, and a locked one says nothing.
TEST(LevelMap, ASecondTapDuringTheCountdownIsIgnoredSoTheScreenShownIsSkorsLevel) {
    struct Pair {
        int first, second;
        long long high;
        int gap;  // frames between the first release and the second press
    };
    const Pair pairs[] = {
        {2, 3, 40, 0},   {95, 96, 96, 3}, {96, 95, 96, 16},
        {94, 95, 96, 8}, {2, 1, 40, 5},   {95, 97, 96, 3},  // level 1, which would change at once; a locked level
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::to_string(p.first) + " then " + std::to_string(p.second) + " after " + std::to_string(p.gap));
        OnMap map(p.high);
        auto lines = map.state_and_log(map.tap_level(p.first, 2));
        const long long released = num(lines[0], "frame");
        lines = map.state_and_log("frames " + std::to_string(p.gap) + "\n" + map.tap_level(p.second, 2));
        EXPECT_LT(num(lines[0], "frame"), released + 20) << "the second tap came too late";
        EXPECT_EQ(field(lines[0], "screen"), "r_level");
        EXPECT_EQ(num(lines[0], "skor"), p.first);
        EXPECT_TRUE(of_kind(lines, "message").empty());
        lines = map.state_and_log("frames " + std::to_string(released + 20 - num(lines[0], "frame")) + "\n");
        auto changes = of_kind(lines, "screen");
        EXPECT_EQ(changes.size(), 1u);
        if (!changes.empty()) {
            EXPECT_EQ(num(changes[0], "frame"), released + 20);
        }
        EXPECT_EQ(field(lines[0], "screen"), level_screen(static_cast<int>(num(lines[0], "skor"))));
        EXPECT_EQ(num(lines[0], "skor"), p.first);
        EXPECT_EQ(num(lines[0], "high"), std::max<long long>(p.high, p.first));
    }
}
