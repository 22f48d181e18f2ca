// A player who asked for less motion: the title, the badges, the confetti and
// the stretch of the title's buttons are still or brief; the motion levels'
// pictures, the puzzle itself, move as ever.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "riddle/check.h"
#include "special/motion.h"
#include "support.h"

using namespace testing_support;

namespace {
struct Calm {
    explicit Calm(bool calm) : play(dir.path()) {
        play.session->game.calm = calm;
        play.world().goto_screen("r_home");  // the title again, made calm
        play.run("frames 1\n");
    }
    // Throws with the type and screen named, so a missing entity fails the test instead of being
    // dereferenced as null.
    Entity& the(const std::string& type) {
        Entity* e = play.world().find(type);
        if (!e) throw std::runtime_error("no " + type + " on " + play.world().screen());
        return *e;
    }
    // Declared before play, so the folder exists when the game starts on it and is removed only
    // after the game is gone.
    TempDir dir;
    Play play;
};
}  // namespace

TEST(Calm, DecorationsStandStillWhereTheyMoveOtherwise) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        Calm c(calm);
        double ground = c.the("o_latar_home").y;
        c.play.run("frames 30\n");
        // Comparing with !calm tests both ways in one line: the ground must have moved when calm
        // is false and must not have when it is true.
        EXPECT_EQ(c.the("o_latar_home").y != ground, !calm) << "the title's ground drifts";
        EXPECT_EQ(c.the("o_judul_game").speed != 0, !calm) << "the title's tiles bounce";
        // The press is held, with no up yet, so the stretch can be read; a calm one must end above
        // 1 but no higher than 1.2.
        c.play.run("down 216 440\n");
        EXPECT_EQ(c.the("o_mulai").yscale > 1.2, !calm) << "the start button stretches";
        EXPECT_GT(c.the("o_mulai").yscale, 1) << "a press still shows";
        c.play.run("up\nframes 25\nframes 20\n");
        ASSERT_EQ(c.play.world().screen(), "r_level");
        EXPECT_EQ(c.the("o_level_1").xscale != 1, !calm) << "the badge pulses";
    }
}

TEST(Calm, TheConfettiIsOneBriefStillScatter) {
    TempDir dir;
    Play play(dir.path());
    play.session->game.calm = true;
    play.g().skor = 1;
    play.world().goto_screen("r_soal");
    play.run("frames 1\ntype RUMAH_SAKIT\ntap_entity o_cek_A\n");
    auto* confetti = static_cast<Confetti*>(play.world().find("o_konfeti"));
    ASSERT_NE(confetti, nullptr);
    // Without this a confetti still parked would pass both later checks, being still and out of
    // view already.
    ASSERT_NE(confetti->x, World::kParkedX);
    const int step = confetti->step();
    play.run("frames 5\n");
    EXPECT_EQ(confetti->step(), step) << "still";
    // With the 5 frames before, the scatter has had 13 in which to be parked again.
    play.run("frames 8\n");
    EXPECT_EQ(confetti->x, World::kParkedX) << "and brief";
}

TEST(Calm, TheMotionLevelsPicturesMoveAsEver) {
    TempDir dir;
    Play play(dir.path());
    play.session->game.calm = true;
    // Level 97 is the one that shows picture 1, the picture looked up below.
    play.g().skor = 97;
    play.world().goto_screen("r_gerak");
    play.run("frames 1\n");
    Entity* picture = play.world().find(motion_picture_type(1));
    ASSERT_NE(picture, nullptr);
    const double image = picture->image();
    play.run("frames 10\n");
    EXPECT_NE(picture->image(), image);
}
