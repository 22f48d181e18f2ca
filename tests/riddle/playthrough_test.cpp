#include <gtest/gtest.h>

#include "platform/files/file_store.h"
#include "riddle_support.h"

using namespace testing_support;

// From the title screen through all 128 levels, every answer read from the
// state line and typed on the screen's own keys, the check button found among
// the screen's entities; the motion levels are left by their continue button.
TEST(Playthrough, AllLevelsFromTheTitleToTheResults) {
    TempDir dir;
    {
        Play play(dir.path());
        auto lines = play.run("frames 5\ntap_entity o_mulai\nframes 25\ntap_entity o_nlv_111111111111\nframes 25\nstate\n");
        std::string st = of_kind(lines, "state").back();
        ASSERT_EQ(field(st, "screen"), "r_soal");
        for (int level = 1; level <= kLevels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(num(st, "skor"), level);
            ASSERT_EQ(field(st, "screen"), level_screen(level));
            std::string script;
            if (field(st, "screen") == "r_gerak") {
                script = "tap_entity o_lanjut\nframes 25\nstate\n";
            } else {
                std::string check;
                for (const auto& e : of_kind(play.run("entities\n"), "entity"))
                    if (field(e, "type").starts_with("o_cek_")) check = field(e, "type");
                ASSERT_FALSE(check.empty());
                std::string answer = field(st, "jawaban");
                EXPECT_EQ(answer, game_content().answers[level]);
                script = "type " + answer + "\nstate\ntap_entity " + check + "\nframes 30\nstate\n";
            }
            lines = play.run(script);
            auto states = of_kind(lines, "state");
            if (states.size() == 2) {
                EXPECT_EQ(field(states[0], "isi"), field(st, "jawaban"));
            }
            st = states.back();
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
