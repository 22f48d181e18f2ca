#include <gtest/gtest.h>

#include "map_support.h"

using namespace levelmap_testing;

// The map reached as a player reaches it, through the title's start button.
// On the title both hosts count the hold (2 a frame): 10 frames held read 20
// in klik, and its release clears it for the next press.
TEST(LevelMapFromTitle, OpensClearedAndTakesAShortTapOnAnOpenLevel) {
    TempDir dir;
    Play play(stored_high(dir, 40));
    auto lines = play.run("frames 5\ndown 8 8\nframes 9\nstate\nup\nstate\ntap_entity o_mulai 10\nframes 20\nstate\n");
    ASSERT_EQ(field(lines[0], "screen"), "r_home");
    ASSERT_EQ(num(lines[0], "klik"), 20);
    ASSERT_EQ(num(lines[1], "klik"), 0);
    ASSERT_EQ(field(lines[2], "screen"), "r_level");
    EXPECT_EQ(num(lines[2], "klik"), 0);
    lines = play.run("tap_entity o_nlv5_8 5\nframes 20\nstate\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_soal8");
    EXPECT_EQ(num(lines[0], "skor"), 40);
}

// A first start: only level 1 is open; playing it stores progress 1, and the
// back key leads back to a map with level 2 still locked.
TEST(LevelMapFromTitle, FirstStartOpensOnlyLevelOne) {
    TempDir dir;
    Play play(dir.path());
    play.run("tap_entity o_mulai\nframes 20\n");
    ASSERT_EQ(play.world().screen(), "r_level");
    auto lines = play.run("tap_entity o_nlv_222222222\nlog\n");
    EXPECT_EQ(with_field(lines, "message", "text", "Terkunci").size(), 1u);
    lines = play.run("tap_entity o_nlv_111111111111\nframes 1\nstate\nlog\nback\nframes 1\nstate\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_soal");
    EXPECT_EQ(num(lines[0], "high"), 1);
    EXPECT_EQ(with_field(lines, "store", "file", "xyz.ini").size(), 1u);
    EXPECT_EQ(field(lines.back(), "screen"), "r_level");
    EXPECT_EQ(play.world().find("o_nlv_222222222")->frame(), 2);
}
