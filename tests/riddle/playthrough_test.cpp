#include <gtest/gtest.h>

#include "platform/files/file_store.h"
#include "riddle_support.h"
#include "walkthrough.h"

using namespace testing_support;

namespace {
// Runs a step and returns the state line printed after it.
std::string state_after(Play& play, const std::string& script) {
    auto states = of_kind(play.run(script + "state\n"), "state");
    return states.empty() ? std::string() : states.back();
}
}  // namespace

// From the title screen through all 128 levels, every answer typed on the
// screen's own keys and checked with the screen's check button; the motion
// levels are left by their continue button.
TEST(Playthrough, AllLevelsFromTheTitleToTheResults) {
    TempDir dir;
    {
        Play play(dir.path());
        const Game& game = play.session->game;
        std::string st = state_after(play, walkthrough::start().script() + walkthrough::open_level(1).script());
        ASSERT_EQ(field(st, "screen"), "r_soal");
        for (int level = 1; level <= kLevels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(num(st, "skor"), level);
            ASSERT_EQ(field(st, "screen"), level_screen(level));
            for (const walkthrough::Step& step : walkthrough::level_steps(game, level)) {
                st = state_after(play, step.script());
                if (step.move != walkthrough::Move::TypeAnswer) continue;
                EXPECT_EQ(field(st, "jawaban"), game_content().answers[level]);
                EXPECT_EQ(field(st, "isi"), field(st, "jawaban"));
            }
            EXPECT_EQ(num(st, "high"), level + 1);
        }
        EXPECT_EQ(field(st, "screen"), "r_SKOR");
        EXPECT_EQ(num(st, "skor"), 129);
        EXPECT_EQ(num(st, "high"), 129);
        EXPECT_EQ(num(st, "salah"), 0);
        EXPECT_EQ(num(st, "score_point"), 5 * kLevels);
        EXPECT_EQ(num(st, "high_point"), 5 * kLevels);
    }
    EXPECT_EQ(FileStore(dir.path()).read("xyz.ini", "score", "highscore", -1), 129) << dir.read("xyz.ini");
    // A new run reads it back.
    Play again(dir.path());
    EXPECT_EQ(again.g().high, 129);
}
