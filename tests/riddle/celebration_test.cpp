// A correct answer bursts into confetti over the picture for 24 frames,
// within the 30 the check waits before the next level; a wrong one does not.
#include <gtest/gtest.h>

#include <cmath>

#include "riddle/check.h"
#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {
double confetti_x(Play& play) {
    auto lines = play.run("entities o_konfeti\n");
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? -1 : std::stod(field(lines[0], "x"));
}
}  // namespace

TEST(Celebration, ACorrectAnswerBurstsForTwentyFourFramesBeforeTheAdvance) {
    struct Case {
        int level;
        const char* check;
        const char* next;
        const char* wrong;  // a key of the screen
    } cases[] = {
        {1, "o_cek_A", "r_soal2", "Q"}, {8, "o_cek_A8", "r_soal", "Q"}, {100, "o_cek_Asilang", "r_gerak", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        EXPECT_EQ(confetti_x(play), 1000);
        // A wrong check first: no burst.
        play.run(std::string("type ") + c.wrong + "\ntap_entity " + std::string(c.check) + "\n");
        EXPECT_EQ(confetti_x(play), 1000);
        play.run("type <\n");
        play.run("type " + play.g().jawaban + "\n");
        // The check's release is the last frame of the tap; the burst shows from it.
        play.run("tap_entity " + std::string(c.check) + "\n");
        ASSERT_EQ(play.g().score_point, 5 - 2);
        Confetti& burst = dynamic_cast<Confetti&>(the(play, "o_konfeti"));
        for (int f = 0; f < confetti::kFrames; ++f) {
            EXPECT_EQ(confetti_x(play), confetti::kX) << "frame " << f;
            EXPECT_EQ(burst.step(), f);
            play.run("frames 1\n");
        }
        EXPECT_EQ(confetti_x(play), 1000) << "gone before the advance";
        EXPECT_EQ(play.world().screen(), level_screen(c.level));
        play.run("frames 6\n");
        EXPECT_EQ(play.world().screen(), c.next);
    }
}

// The pieces fly out and never back: each farther from the middle in every
// frame than in the one before, and shrinking only at the end.
TEST(Celebration, PiecesOnlyEverMoveOutward) {
    std::vector<ConfettiPiece> before = confetti_pieces(0);
    ASSERT_EQ(before.size(), static_cast<size_t>(confetti::kPieces));
    for (int step = 1; step < confetti::kFrames; ++step) {
        std::vector<ConfettiPiece> now = confetti_pieces(step);
        for (size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(std::to_string(step) + " piece " + std::to_string(i));
            EXPECT_GE(std::hypot(now[i].x, now[i].y), std::hypot(before[i].x, before[i].y));
            EXPECT_LE(now[i].scale, before[i].scale);
        }
        before = now;
    }
    for (const ConfettiPiece& p : before) EXPECT_LT(p.scale, 0.5) << "the last frame is not small";
}
