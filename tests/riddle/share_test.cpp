// The share button: on every screen with a question picture, its release
// hands that level's picture to the platform with a line that names the level.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "riddle/answer_screen.h"
#include "riddle/riddle_support.h"
#include "riddle/share.h"
#include "support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {
std::vector<std::string> shares(const std::vector<std::string>& lines) { return of_kind(lines, "share"); }

// The entity in view that shows the question picture of the level in skor.
Entity* picture_on_screen(Play& play) {
    const Sprite* picture = question_frame(play.g().skor).sprite;
    for (const auto& e : play.world().entities())
        if (picture && e->sprite() == picture && e->x < World::kParkedX) return e.get();
    return nullptr;
}
}  // namespace

// Levels of every kind with a picture, first and last of their kinds and
// riddle screens other than r_soal: the picture shared is the one the screen
// shows, and the line names the level.
TEST(ShareButton, SharesTheQuestionPictureTheScreenShowsWithTheLevelInTheLine) {
    for (int level : {1, 2, 9, 42, 88, 96, 98, 103, 115, 124, 128}) {
        SCOPED_TRACE(level);
        TempDir dir;
        Play play(dir.path());
        open_level(play, level);
        play.run("log\n");
        Entity* picture = picture_on_screen(play);
        ASSERT_NE(picture, nullptr);
        auto lines = shares(play.run("tap_entity o_bagikan\nlog\n"));
        ASSERT_EQ(lines.size(), 1u);
        const std::string& s = lines[0];
        EXPECT_EQ(field(s, "text"), "Bantu aku tebak level " + std::to_string(level) + " di Terka!");
        EXPECT_EQ(field(s, "name"), "terka-level-" + std::to_string(level));
        EXPECT_EQ(field(s, "sprite"), picture->sprite()->name);
        EXPECT_EQ(num(s, "sprite_frame"), picture->frame());
        EXPECT_EQ(picture_level(field(s, "sprite"), static_cast<int>(num(s, "sprite_frame"))), level);
        EXPECT_EQ(play.g().skor, level) << "sharing is no step of play";
        EXPECT_EQ(play.world().screen(), level_screen(level));
    }
}

// It acts on the release over it, with the standard look: a press shares
// nothing, a press that leaves before coming up shares nothing, and the
// release animates for 20 frames, then shows frame 0 again.
TEST(ShareButton, ActsOnReleaseWithTheStandardLook) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 5);
    Entity& button = the(play, std::string(type::kBagikan));
    play.run("log\n");

    auto pressed = play.run("down " + at(button) + "\nframes 5\nentities o_bagikan\nlog\n");
    EXPECT_TRUE(shares(pressed).empty());
    EXPECT_EQ(num(of_kind(pressed, "entity")[0], "frame"), 1);
    auto strayed = play.run("move 216 200\nup\nlog\n");
    EXPECT_TRUE(shares(strayed).empty()) << "the release was not over the button";

    auto released = play.run("down " + at(button) + "\nup\nentities o_bagikan\nlog\nframes 20\nentities o_bagikan\n");
    EXPECT_EQ(shares(released).size(), 1u);
    auto looks = of_kind(released, "entity");
    EXPECT_EQ(field(looks[0], "speed"), "0.3");
    EXPECT_EQ(num(looks[1], "frame"), 0);
    EXPECT_EQ(field(looks[1], "speed"), "0");
    auto clicks = of_kind(released, "sound");
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(field(clicks.back(), "name"), "snd_key_berulang");
}

// Each release shares once; skor outside the levels (an answer screen
// reached past level 128) has no picture, and nothing is shared.
TEST(ShareButton, EachReleaseSharesOnceAndNoLevelSharesNothing) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 7);
    play.run("log\n");
    EXPECT_EQ(shares(play.run("tap_entity o_bagikan\ntap_entity o_bagikan\ntap_entity o_bagikan\nlog\n")).size(), 3u);

    for (long long skor : {0LL, 129LL}) {
        play.g().skor = skor;
        play.world().goto_screen("r_soal");
        play.run("frames 1\nlog\n");
        EXPECT_TRUE(shares(play.run("tap_entity o_bagikan\nlog\n")).empty()) << skor;
    }
}

// On the screens with a question picture and no other; where it stands it
// covers nothing a player taps or reads, the hint board up or not.
TEST(ShareButton, StandsOnEveryAnswerScreenOverNothingElse) {
    for (std::string_view screen : kScreens) {
        SCOPED_TRACE(std::string(screen));
        TempDir dir;
        Play play(dir.path());
        play.g().skor = 1;
        for (int l = 1; l <= kLevels; ++l)
            if (level_screen(l) == screen) play.g().skor = l;
        play.world().goto_screen(screen);
        play.run("frames 1\n");
        Entity* button = play.world().find(type::kBagikan);
        ASSERT_EQ(button != nullptr, is_answer_screen(screen));
        if (!button) continue;
        // The board up too: its parts come into view.
        play.run("tap_entity o_petunjuk_A\nframes 2\n");
        Rect b = button->area();
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right, kDisplayWidth);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.bottom, level_bar::kBottom) << "it stands in the level bar";
        for (const auto& e : play.world().entities()) {
            if (e.get() == button || !e->sprite() || e->type_name() == "o_tirai_hitam") continue;
            Rect a = e->area();
            bool apart = a.right <= b.left || a.left >= b.right || a.bottom <= b.top || a.top >= b.bottom;
            EXPECT_TRUE(apart) << e->type_name() << " under the share button";
        }
        // The level's number, drawn centred in the bar, stays clear of it.
        for (const DrawnText& t : play.session->rec.texts.last_frame())
            if (t.y < level_bar::kBottom) {
                EXPECT_LT(t.x + 60, b.left) << t.text;
            }
    }
}
