/*
 * Runs a short script on a game started in an empty temporary folder, then checks the reported
 * state and the files left there.
 */
#include <gtest/gtest.h>

#include "support.h"

using namespace testing_support;

TEST(Start, OpensOnTheTitleScreenAndCreatesThreeEmptyStores) {
    TempDir dir;
    Play play(dir.path());
    auto lines = play.run("frames 10\nstate\n");
    // Only the state command answers; frames adds no line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "screen"), "r_home");
    EXPECT_EQ(num(lines[0], "frame"), 10);
    for (const char* f : {"xyz.ini", "point.ini", "abc.ini"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / f)) << f;
        EXPECT_EQ(dir.read(f), "") << f;
    }
}
