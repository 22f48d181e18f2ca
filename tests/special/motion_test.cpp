#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "content/rule_book.h"
#include "core/catalogue.h"
#include "special/motion.h"
#include "support.h"

using namespace testing_support;

namespace {
struct Gerak {
    TempDir dir;
    Play play;
    explicit Gerak(long long skor, Os os = Os::Desktop) : play(dir.path(), os) {
        play.run("log\n");  // the title's own sounds and ad set-up
        play.g().skor = skor;
        play.world().goto_screen("r_gerak");
        // The hold button's first Frame brings the picture in.
        play.run("frames 2\n");
    }
    Entity& picture(int n) { return *play.world().find(motion_picture_type(n)); }
    // The sound6 events of a script's log.
    std::vector<std::string> loop_events(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : of_kind(lines, "sound"))
            if (field(l, "name") == "sound6")
                out.push_back(field(l, "op") + (field(l, "loop") == "true" ? " loop" : ""));
        return out;
    }
};
}  // namespace

TEST(Motion, Level97RunsAtItsOwnSpeedThenAt08AfterAHold) {
    Gerak s(97, Os::Android);
    auto lines = s.play.run("log\nentities o_soal_gerak_1\n");
    auto events = of_kind(lines, "sound");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(s.loop_events(lines), std::vector<std::string>{"play loop"});
    EXPECT_EQ(num(events[0], "priority"), 1);
    bool banner = false;
    for (const auto& a : of_kind(lines, "ad")) banner |= field(a, "op") == "show_banner";
    EXPECT_TRUE(banner);
    const std::string e = of_kind(lines, "entity").at(0);
    EXPECT_EQ(num(e, "x"), 20);
    EXPECT_EQ(field(e, "speed"), "1.1");

    // Held: frozen on its frame, the loop silent; let go over the button: every
    // picture runs at 0.8 and a fresh loop starts.
    lines = s.play.run(
        "down 216 440\nframes 1\nentities o_soal_gerak_1\nframes 7\nentities o_soal_gerak_1\n"
        "entities o_tahan_gerak\nlog\nup\nlog\nentities o_tahan_gerak\n");
    auto entities = of_kind(lines, "entity");
    ASSERT_EQ(entities.size(), 4u);
    EXPECT_EQ(field(entities[0], "speed"), "0");
    EXPECT_EQ(num(entities[0], "frame"), num(entities[1], "frame"));
    EXPECT_EQ(num(entities[2], "frame"), 1);
    EXPECT_EQ(num(entities[3], "frame"), 0);
    EXPECT_EQ(s.loop_events(lines), (std::vector<std::string>{"stop", "stop", "play loop"}));
    for (int n = 1; n <= kMotionPictures; ++n) EXPECT_EQ(s.picture(n).speed, 0.8) << n;
    int before = s.picture(1).frame();
    s.play.run("frames 2\n");
    EXPECT_NE(s.picture(1).frame(), before);
}

TEST(Motion, HoldReleasedOffTheButtonLeavesThePictureFrozenAndSilent) {
    Gerak s(101);
    s.play.run("log\n");
    auto lines = s.play.run("down 216 440\nmove 216 150\nup\nframes 10\nlog\n");
    EXPECT_EQ(s.loop_events(lines), std::vector<std::string>{"stop"});
    for (int n = 1; n <= kMotionPictures; ++n) EXPECT_EQ(s.picture(n).speed, 0) << n;
    EXPECT_EQ(s.picture(2).x, 20);
    EXPECT_EQ(s.play.world().find("o_tahan_gerak")->frame(), 1);  // still the pressed look
    // The next press and release on the button starts it again.
    lines = s.play.run("tap_entity o_tahan_gerak\nlog\n");
    EXPECT_EQ(s.loop_events(lines).back(), "play loop");
    EXPECT_EQ(s.picture(2).speed, 0.8);
    // A release over it after a press elsewhere restarts the running loop
    // rather than laying a second one over it.
    lines = s.play.run("log\ndown 216 150\nmove 216 440\nup\nlog\n");
    EXPECT_EQ(s.loop_events(lines), (std::vector<std::string>{"stop", "play loop"}));
}

TEST(Motion, ContinueActsOnceAndScoresExactlyOneLevelAndFivePoints) {
    Gerak s(105);
    s.play.g().score_point = 10;
    s.play.g().salah = 3;
    s.play.run("log\n");
    auto lines = s.play.run("tap_entity o_lanjut\nlog\nentities o_lanjut\nframes 1\nentities o_lanjut\n");
    std::vector<std::string> sounds;
    for (const auto& l : of_kind(lines, "sound")) sounds.push_back(field(l, "op") + " " + field(l, "name"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"stop snd_key_berulang", "play snd_key_berulang", "stop sound6"}));
    auto e = of_kind(lines, "entity");
    EXPECT_EQ(num(e[0], "x"), 216);
    EXPECT_EQ(field(e[0], "speed"), "0.3");
    EXPECT_EQ(num(e[1], "x"), 1000);

    // Where it stood, a second tap finds nothing; 20 frames after the release the level is left.
    lines = s.play.run("tap 216 690\nframes 15\nstate\nframes 1\nstate\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_gerak");
    EXPECT_EQ(num(lines[0], "skor"), 105);
    EXPECT_EQ(field(lines[1], "screen"), "r_m_gambar");
    EXPECT_EQ(num(lines[1], "skor"), 106);
    EXPECT_EQ(num(lines[1], "score_point"), 15);
    EXPECT_EQ(num(lines[1], "salah"), 3);
    lines = s.play.run("frames 40\nstate\n");
    EXPECT_EQ(num(lines[0], "skor"), 106);
    EXPECT_EQ(num(lines[0], "score_point"), 15);
}

TEST(Motion, OnlyTheLevelsOwnPictureComesIntoView) {
    for (long long skor : {0LL, 1LL, 96LL, 98LL, 99LL, 100LL, 126LL, 128LL, 129LL, 97LL, 109LL, 125LL}) {
        SCOPED_TRACE(skor);
        Gerak s(skor);
        s.play.run("frames 3\n");
        int own = motion_picture(skor);
        for (int n = 1; n <= kMotionPictures; ++n) EXPECT_EQ(s.picture(n).x, n == own ? 20 : 1000) << n;
    }
}

TEST(Motion, PictureSpritesFollowTheContent) {
    Gerak s(97);
    const Content& c = game_content();
    for (int n = 1; n <= kMotionPictures; ++n) {
        SCOPED_TRACE(n);
        int level = motion_level(n);
        EXPECT_EQ(motion_picture(level), n);
        const Sprite* sp = s.picture(n).sprite();
        int frames = static_cast<int>(c.pictures[static_cast<size_t>(level)].frames.size());
        EXPECT_GT(frames, 1);
        EXPECT_EQ(sp->frames, frames);
        EXPECT_EQ(sp->width, kPictureWidth);
        EXPECT_EQ(sp->height, kPictureHeight);
        EXPECT_EQ(sp->name, "spr_soal_gerak_" + std::to_string(n));
        EXPECT_EQ(motion_picture_level(sp->name, 0), level);
        EXPECT_EQ(motion_picture_level(sp->name, frames - 1), level);
        EXPECT_EQ(motion_picture_level(sp->name, frames), 0);
        EXPECT_EQ(motion_picture_level(sp->name, -1), 0);
    }
    EXPECT_EQ(motion_picture_level("spr_soal_soal", 0), 0);
    // Pictures other than the first start at the default speed.
    EXPECT_EQ(s.picture(2).speed, 1);
}

TEST(Motion, ReachedFromTheLevelMapAndLeftForThePictureSum) {
    TempDir dir;
    dir.write("xyz.ini", "[score]\nhighscore=97\n");
    Play play(dir.path());
    play.run("frames 20\ntap_entity o_mulai\nframes 25\n");
    ASSERT_EQ(play.world().screen(), "r_level");
    Entity* button = play.world().find(level_button_type(97));
    ASSERT_NE(button, nullptr);
    // The map opens with the newest level in view: no scrolling needed.
    auto lines = play.run("tap_entity " + std::string(level_button_type(97)) +
                          "\nframes 25\nstate\n"
                          "entities o_soal_gerak_1\ntap_entity o_lanjut\nframes 20\nstate\n");
    ASSERT_EQ(lines.size(), 3u) << lines[0];
    EXPECT_EQ(field(lines[0], "screen"), "r_gerak");
    EXPECT_EQ(num(lines[1], "x"), 20);
    EXPECT_EQ(field(lines[2], "screen"), "r_m_gambar");
    EXPECT_EQ(num(lines[2], "skor"), 98);
    EXPECT_EQ(num(lines[2], "high"), 98);
    EXPECT_NE(dir.read("xyz.ini").find("98"), std::string::npos);
}

// The moving picture stands where every question picture stands, centred on
// the display, and the screen offers no hint button: its levels have no hints.
TEST(Motion, ThePictureStandsWhereTheQuestionPicturesStandAndNoHintIsOffered) {
    TempDir dir;
    Play riddle(dir.path());
    riddle.g().skor = 1;
    riddle.world().goto_screen("r_soal");
    riddle.run("frames 1\n");
    Rect question = riddle.world().find("o_soal_soal")->area();
    EXPECT_DOUBLE_EQ(question.left + question.right, kDisplayWidth);
    for (long long level : {97LL, 113LL, 125LL}) {
        SCOPED_TRACE(level);
        Gerak s(level);
        Rect shown = s.picture(motion_picture(level)).area();
        EXPECT_EQ(shown.left, question.left);
        EXPECT_EQ(shown.top, question.top);
        EXPECT_EQ(shown.right, question.right);
        EXPECT_EQ(shown.bottom, question.bottom);
        EXPECT_EQ(s.play.world().find("o_petunjuk_A"), nullptr);
    }
}

// The motion loop is heard on the motion screen only: however the screen is
// left, the loop is stopped by the time it goes and never played after.
TEST(Motion, TheLoopEndsWithTheScreenByEveryRoute) {
    struct Route {
        const char* name;
        const char* script;
        const char* lands_on;
    };
    const Route routes[] = {
        {"continue", "tap_entity o_lanjut\nframes 25\n", "r_m_gambar"},
        {"continue, then the hold button tapped while the level is left",
         "tap_entity o_lanjut\nframes 3\ntap_entity o_tahan_gerak\nframes 3\ntap_entity o_tahan_gerak 4\nframes 25\n",
         "r_m_gambar"},
        {"hold pressed, released over continue, then the hold button tapped",
         "down 216 440\nmove 216 690\nup\nframes 2\ntap_entity o_tahan_gerak\nframes 25\n", "r_m_gambar"},
        {"back", "back\nframes 5\n", "r_level"},
        {"back after a hold", "tap_entity o_tahan_gerak 5\nframes 3\nback\nframes 5\n", "r_level"},
        {"back while holding, let go on the map", "down 216 440\nframes 3\nback\nframes 2\nup\nframes 5\n", "r_level"},
        {"back while continue counts down", "tap_entity o_lanjut\nframes 5\nback\nframes 25\n", "r_level"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        Gerak s(101);
        auto lines = s.play.run(std::string(r.script) + "frames 30\nstate\nlog\n");
        EXPECT_EQ(field(of_kind(lines, "state").at(0), "screen"), r.lands_on);
        // Replayed in order: playing when the screen changes, or played after.
        bool playing = false, left = false;
        for (const auto& l : lines) {
            std::string kind = field(l, "kind");
            if (kind == "screen" && field(l, "from") == "r_gerak") {
                EXPECT_FALSE(playing) << "still looping as the screen changes, frame " << num(l, "frame");
                left = true;
            }
            if (kind != "sound") continue;
            if (field(l, "op") == "stop_all" || (field(l, "op") == "stop" && field(l, "name") == "sound6"))
                playing = false;
            if (field(l, "op") == "play" && field(l, "name") == "sound6") {
                EXPECT_FALSE(left) << "played on the next screen, frame " << num(l, "frame");
                playing = true;
            }
        }
        EXPECT_TRUE(left);
    }
}

// A hold lands on any frame of the loop alike, so a picture rewards holding
// when its find is in view in a third of its frames or more.
TEST(Motion, EachPicturesFindIsInViewForAThirdOfItsLoop) {
    const Content& c = game_content();
    for (int n = 1; n <= kMotionPictures; ++n) {
        const int level = motion_level(n);
        SCOPED_TRACE(level);
        const std::string& find = c.finds[static_cast<size_t>(level)];
        const auto shown = frames_showing(c.pictures[static_cast<size_t>(level)], find);
        const auto in_view = static_cast<size_t>(std::count(shown.begin(), shown.end(), true));
        std::printf("level %d: '%s' in view in %zu of %zu frames\n", level, find.c_str(), in_view, shown.size());
        EXPECT_GE(3 * in_view, shown.size())
            << find << " in view in " << in_view << " of " << shown.size() << " frames";
    }
}

// What counts as in view: the find's box in the picture box and at least three
// quarters of it clear of the items drawn after it; what is drawn before it
// does not hide it.
TEST(Motion, AFindIsInViewWhenThreeQuartersOfItAreClearOfWhatIsDrawnOverIt) {
    auto emoji = [](int x, int y, int size, const char* e) {
        return PictureItem{PictureItem::Kind::Emoji, e, x, y, size, 0};
    };
    const PictureItem mouse = emoji(100, 100, 40, "🐭");  // covers 80..120 both ways
    const struct {
        const char* name;
        std::vector<PictureItem> frame;
        bool in_view;
    } rows[] = {
        {"alone", {mouse}, true},
        {"under a rock drawn after it", {mouse, emoji(100, 100, 60, "🪨")}, false},
        {"over a rock drawn before it", {emoji(100, 100, 60, "🪨"), mouse}, true},
        {"a quarter under a rock", {mouse, emoji(140, 100, 60, "🪨")}, true},  // columns 110 to 120 of 80 to 120
        {"a little more than a quarter", {mouse, emoji(139, 100, 60, "🪨")}, false},  // columns 109 to 120
        {"covered by two in halves", {mouse, emoji(70, 100, 40, "☁️"), emoji(130, 100, 40, "☁️")}, false},
        {"half out of the box", {emoji(10, 100, 40, "🐭")}, false},
        {"a text of that name", {PictureItem{PictureItem::Kind::Text, "🐭", 100, 100, 10, 0}}, true},
        {"not there", {emoji(100, 100, 40, "🐱")}, false},
    };
    Picture p;
    for (const auto& r : rows) p.frames.push_back(r.frame);
    const auto shown = frames_showing(p, "🐭");
    ASSERT_EQ(shown.size(), std::size(rows));
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], rows[i].in_view) << rows[i].name;
}

// Under the picture the screen says what to look for: the caption of the
// level being played, and no other.
TEST(Motion, TheScreenWritesTheCaptionOfItsLevelUnderThePicture) {
    const Content& c = game_content();
    for (int n = 1; n <= kMotionPictures; ++n) {
        const int level = motion_level(n);
        SCOPED_TRACE(level);
        Gerak s(level);
        const std::string line = of_kind(s.play.run("texts\n"), "texts").back();
        const auto drawn = drawn_texts(line);
        const std::string& own = c.captions[static_cast<size_t>(level)];
        ASSERT_FALSE(own.empty());
        for (int other = 1; other <= kMotionPictures; ++other) {
            const std::string& caption = c.captions[static_cast<size_t>(motion_level(other))];
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), caption), other == n ? 1 : 0) << caption;
        }
        const size_t at = line.find("\"text\":\"" + own + "\"");
        ASSERT_NE(at, std::string::npos);
        const double y = std::stod(field("{" + line.substr(at), "y"));
        const Rect picture = s.picture(n).area();
        const Rect hold = s.play.world().find("o_tahan_gerak")->area();
        EXPECT_GT(y, picture.bottom);
        EXPECT_LT(y + 24, hold.top);
    }
    Gerak none(98);
    for (const auto& t : drawn_texts(of_kind(none.play.run("texts\n"), "texts").back()))
        for (int n = 1; n <= kMotionPictures; ++n) EXPECT_NE(t, c.captions[static_cast<size_t>(motion_level(n))]);
}
