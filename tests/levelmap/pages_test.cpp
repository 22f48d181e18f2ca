/*
 * Checks the header bar of the level map: the arrows that choose a page, the two badges that
 * pulse, and the room they take above the level buttons. The tests open a map, look entities up by
 * type name, run scripted taps or bare frames, and read the result from the entities and the game
 * state. The chosen page lives in the game's level value, which starts at 0 and outlasts a visit
 * to another screen, while the picture starts again at frame 0. The pulse tests share a helper
 * that samples a badge's scale after each frame, so their indexes count frames since the opening.
 */
#include <gtest/gtest.h>

#include "levelmap/pages.h"
#include "map_support.h"

using namespace levelmap_testing;
using namespace levelmap_layout;

TEST(PageSelector, ArrowsStepThePageWithinOneToFourAndShowItInThePicture) {
    struct Row {
        const char* arrow;
        long long level;  // after its release; the picture shows level - 1
    };
    // The rows share one map, so each starts from the level the row before it left: up from 0
    // gives 1, a fifth up stays at 4, and a fourth down stays at 1.
    const Row rows[] = {{"o_set_up", 1},   {"o_set_up", 2},   {"o_set_up", 3},   {"o_set_up", 4},   {"o_set_up", 4},
                        {"o_set_down", 3}, {"o_set_down", 2}, {"o_set_down", 1}, {"o_set_down", 1}, {"o_set_up", 2}};
    OnMap map;
    Entity& picture = *map.play.world().find("o_all_level");
    EXPECT_EQ(picture.frame(), 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.arrow) + " to " + std::to_string(r.level));
        auto lines = map.state_and_log(std::string("tap_entity ") + r.arrow + " 2\n");
        EXPECT_EQ(num(lines[0], "level"), r.level);
        EXPECT_EQ(picture.frame(), r.level - 1);
        EXPECT_EQ(picture.speed, 0);
        auto sounds = of_kind(lines, "sound");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(field(sounds[0], "op"), "stop");
        EXPECT_EQ(field(sounds[1], "op"), "play");
        for (const auto& s : sounds) EXPECT_EQ(field(s, "name"), "snd_key_level");
        EXPECT_EQ(map.play.world().find(r.arrow)->frame(), 0);
    }
}

// The level starts at 0, so a plain step down would give -1; the lower limit makes it 1.
TEST(PageSelector, FirstReleaseOfTheDownArrowAlsoGivesPageOne) {
    OnMap map;
    auto lines = map.state_and_log("tap_entity o_set_down\n");
    EXPECT_EQ(num(lines[0], "level"), 1);
    EXPECT_EQ(map.play.world().find("o_all_level")->frame(), 0);
}

// Back on the map the picture shows page 1, but the arrows step from level.
TEST(PageSelector, StepsFromTheStoredPageAfterComingBackToTheMap) {
    for (const char* arrow : {"o_set_up", "o_set_down"}) {
        SCOPED_TRACE(arrow);
        OnMap map;
        map.play.run("tap_entity o_set_up\ntap_entity o_set_up\ntap_entity o_set_up\n");
        ASSERT_EQ(map.play.g().level, 3);
        // The short tap on level 1 leaves the map at once and back opens it again, so the picture
        // is looked up after this.
        auto lines = map.state_and_log(map.tap_level(1, 2) + "back\nframes 1\n");
        ASSERT_EQ(field(lines[0], "screen"), "r_level");
        Entity& picture = *map.play.world().find("o_all_level");
        EXPECT_EQ(picture.frame(), 0);
        map.play.run(std::string("tap_entity ") + arrow + "\n");
        // Up takes the stored 3 to 4, frame 3; down takes it to 2, frame 1. Stepping from the page
        // shown, 1, would give frames 1 and 0.
        EXPECT_EQ(picture.frame(), std::string(arrow) == "o_set_up" ? 3 : 1);
    }
}

TEST(PageSelector, APressReleasedOffTheArrowKeepsItPressed) {
    OnMap map;
    Entity& up = *map.play.world().find("o_set_up");
    map.play.run("down " + std::to_string(up.x) + " " + std::to_string(up.y) + "\nmove 216 700\nup\nframes 5\n");
    EXPECT_EQ(up.frame(), 1);
    EXPECT_EQ(map.play.g().level, 0);
}

namespace {
// The badges' scale after each frame, from the frame the map opened.
std::vector<double> pulse(OnMap& map, const char* badge, int frames) {
    std::vector<double> out;
    Entity& b = *map.play.world().find(badge);
    for (int i = 0; i < frames; ++i) {
        map.play.session->run_frame({});
        EXPECT_EQ(b.xscale, b.yscale);
        out.push_back(b.xscale);
    }
    return out;
}
}  // namespace

TEST(PulsingBadge, GrowsAndShrinksBetweenOneAndOnePointZeroFourEight) {
    for (const char* badge : {"o_level_1", "o_level_2"}) {
        SCOPED_TRACE(badge);
        OnMap map;  // opened in the frame before the first one recorded here
        auto s = pulse(map, badge, 4 + 40);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i], 1) << i;  // the first step is 5 frames after the opening
        // Sample 3 is the last one at rest, so step 1 is s[4], and the 44 samples reach step 40.
        auto step = [&](int k) { return s.at(static_cast<size_t>(3 + k)); };
        // Sixteen steps of 0.003 reach 1.048, step 17 holds there, and sixteen more come back to 1
        // at step 33. Step 34 grows at once, so a cycle is 33 steps.
        const std::pair<int, double> expected[] = {{1, 1.003},  {16, 1.048}, {17, 1.048}, {18, 1.045},
                                                   {33, 1.000}, {34, 1.003}, {35, 1.006}};
        for (auto [k, v] : expected) EXPECT_NEAR(step(k), v, 1e-9) << "step " << k;
        for (int k = 1; k <= 34; ++k) {
            EXPECT_GE(step(k), 1 - 1e-9) << k;
            EXPECT_LE(step(k), 1.048 + 1e-9) << k;
        }
    }
}

TEST(PulsingBadge, StillPulsesAfterAThousandCycles) {
    OnMap map;
    // Four samples at rest, a thousand cycles of 33 steps, then 34 steps more to compare with the
    // first ones.
    auto s = pulse(map, "o_level_1", 4 + 33 * 1000 + 34);
    auto step = [&](int k) { return s.at(static_cast<size_t>(3 + k)); };
    double lowest = 2, highest = 0;
    for (size_t i = 3; i < s.size(); ++i) {
        lowest = std::min(lowest, s[i]);
        highest = std::max(highest, s[i]);
    }
    EXPECT_NEAR(lowest, 1.0, 1e-9);
    EXPECT_NEAR(highest, 1.048, 1e-9);
    // Rounding errors in the added 0.003 must not build up: step 33001 has to match step 1 within
    // 1e-9.
    for (int k = 1; k <= 34; ++k) EXPECT_NEAR(step(33 * 1000 + k), step(k), 1e-9) << k;
    EXPECT_NEAR(step(33 * 1000 + 1), 1.003, 1e-9);
}

TEST(PulsingBadge, GivenAStartingScaleBelowOneNeverGrows) {
    OnMap map;
    Entity& b = *map.play.world().find("o_level_1");
    b.xscale = b.yscale = 0.9;
    auto s = pulse(map, "o_level_1", 100);
    // Compared exactly, since a single step up or down would change the value.
    for (double v : s) EXPECT_EQ(v, 0.9);
}

TEST(PulsingBadge, FirstBadgeStaysOnItsPressedFrame) {
    OnMap map;
    Entity& b = *map.play.world().find("o_level_1");
    EXPECT_EQ(b.frame(), 0);
    map.play.run("tap_entity o_level_1\nframes 40\n");
    EXPECT_EQ(b.frame(), 1);
}

TEST(PulsingBadge, SecondBadgeLooksLockedUntilLevel21IsReached) {
    for (long long high : {0LL, 20LL, 21LL, 129LL}) {
        SCOPED_TRACE(high);
        OnMap map(high);
        EXPECT_EQ(map.play.world().find("o_level_2")->frame(), high >= 21 ? 0 : 2);
    }
    OnMap map(20);
    map.play.g().high = 21;  // reached while the map is shown
    // One frame is enough, without opening the map again: the badge's look follows high while the
    // map is shown.
    map.play.run("frames 1\n");
    EXPECT_EQ(map.play.world().find("o_level_2")->frame(), 0);
}

// The header bar is the top of the map: in the first view, clear of every
// level button (a press reaches everything under the finger) and of each other.
TEST(HeaderBar, StandsAboveTheButtonsInTheFirstView) {
    OnMap map;
    World& w = map.play.world();
    // Listed from left to right; the loop needs this order to compare each item with the one
    // before.
    const char* items[] = {"o_level_1", "o_set_down", "o_all_level", "o_set_up", "o_level_2"};
    double top_of_buttons = w.find(level_button_type(1))->area().top;
    double previous_right = 0;
    for (const char* type : items) {
        SCOPED_TRACE(type);
        Entity* e = w.find(type);
        ASSERT_NE(e, nullptr);
        // At its largest, a pulsing badge is 1.048 times its size.
        Rect a = e->area();
        // Growing to 1.048 about the centre adds 2.4 percent of the size on each side; 2.5 percent
        // leaves a little over.
        double grow = (a.bottom - a.top) * 0.025;
        EXPECT_GE(a.top - grow, 0);
        EXPECT_LT(a.bottom + grow, top_of_buttons);
        EXPECT_GE(a.left - grow, previous_right);
        EXPECT_LE(a.right + grow, w.screen_width());
        EXPECT_GE(a.right - a.left, 44);
        previous_right = a.right + grow;
    }
}
