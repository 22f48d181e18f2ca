#include <gtest/gtest.h>

#include <set>

#include "core/settings.h"
#include "engine/draw_list.h"
#include "support.h"
#include "title/title_screen.h"

using namespace testing_support;

namespace {
std::vector<std::string> sound_plays(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& l : of_kind(lines, "sound"))
        if (field(l, "op") == "play" && field(l, "name") == name) out.push_back(l);
    return out;
}

std::string entity(Play& play, const std::string& type) {
    auto lines = play.run("entities " + type + "\n");
    return lines.empty() ? std::string() : lines[0];
}

void store_high(const TempDir& dir, int high) {
    dir.write("xyz.ini", "[score]\nhighscore=" + std::to_string(high) + "\n");
}
}  // namespace

// Whatever a run left behind, each opening of the title clears the level,
// the page, the hold counter and the typed and expected answers, and only those.
TEST(TitleScreen, ResetsTheRunOnEveryOpening) {
    TempDir dir;
    store_high(dir, 40);
    Play play(dir.path());
    for (int opening = 1; opening <= 2; ++opening) {
        play.run("tap_entity o_mulai\nframes 21\n");
        ASSERT_EQ(play.world().screen(), "r_level");
        GameState& g = play.g();
        g.skor = 37 + opening;
        g.level = 3;
        g.klik = 12;
        g.isi = "RUM";
        g.jawaban = "RUMAH";
        g.score_point = 25;
        g.salah = 4;
        auto lines = play.run("back\nstate\n");  // o_back: the title is the screen before
        auto state = of_kind(lines, "state").back();
        EXPECT_EQ(field(state, "screen"), "r_home");
        EXPECT_EQ(num(state, "skor"), 0);
        EXPECT_EQ(num(state, "level"), 0);
        EXPECT_EQ(num(state, "klik"), 0);
        EXPECT_EQ(field(state, "isi"), "");
        EXPECT_EQ(field(state, "jawaban"), "");
        EXPECT_EQ(num(state, "high"), 40);
        EXPECT_EQ(num(state, "score_point"), 25);
        EXPECT_EQ(num(state, "salah"), 4);
        EXPECT_EQ(num(state, "high_salah"), 4);  // raised by its keeper, left alone by the title
    }
    EXPECT_EQ(dir.read("xyz.ini"), "[score]\nhighscore=40\n");
}

// Every sound stops as the title opens; the welcome sound plays once, 15
// frames later, and again 15 frames after each reopening.
TEST(TitleScreen, WelcomeSoundPlaysFifteenFramesAfterEachOpening) {
    TempDir dir;
    Play play(dir.path());
    auto opening = play.run("log\n");
    ASSERT_FALSE(of_kind(opening, "sound").empty());
    EXPECT_EQ(field(of_kind(opening, "sound")[0], "op"), "stop_all");
    EXPECT_TRUE(sound_plays(play.run("frames 14\nlog\n"), "snd_welcome").empty());
    auto plays = sound_plays(play.run("frames 1\nlog\n"), "snd_welcome");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(num(plays[0], "frame"), 15);
    EXPECT_EQ(field(plays[0], "loop"), "false");
    EXPECT_EQ(num(plays[0], "priority"), 1);
    EXPECT_TRUE(sound_plays(play.run("frames 100\nlog\n"), "snd_welcome").empty());

    // Reopened from the level map, whose wooden frame silenced the welcome.
    auto to_map = play.run("tap_entity o_mulai\nframes 21\nlog\n");
    bool stopped = false;
    for (const auto& l : of_kind(to_map, "sound"))
        stopped |= field(l, "op") == "stop" && field(l, "name") == "snd_welcome";
    EXPECT_TRUE(stopped);
    auto back = play.run("back\nlog\n");
    long long opened = play.world().frame();
    EXPECT_EQ(field(of_kind(back, "sound").back(), "op"), "stop_all");
    EXPECT_TRUE(sound_plays(play.run("frames 14\nlog\n"), "snd_welcome").empty());
    plays = sound_plays(play.run("frames 1\nlog\n"), "snd_welcome");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(num(plays[0], "frame"), opened + 15);
}

// The promotion button is off, neither drawn nor tappable, while the player
// has not reached level 3; from level 3 on it is there from the first frame.
TEST(TitleScreen, PromotionButtonOnlyFromLevelThree) {
    struct Case {
        int high;  // -1: no store file
        bool shown;
    };
    for (Case c : {Case{-1, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{128, true}}) {
        SCOPED_TRACE("high " + std::to_string(c.high));
        TempDir dir;
        if (c.high >= 0) store_high(dir, c.high);
        Play play(dir.path());
        EXPECT_EQ(field(entity(play, "o_promosi"), "enabled"), "false");  // before any frame
        play.run("frames 1\n");
        EXPECT_EQ(field(entity(play, "o_promosi"), "enabled"), c.shown ? "true" : "false");
        play.run("frames 30\n");
        EXPECT_EQ(field(entity(play, "o_promosi"), "enabled"), c.shown ? "true" : "false");
        // Alone, the rate button stands in the middle; beside the promotion, left of it.
        EXPECT_EQ(num(entity(play, "o_nilai"), "x"), c.shown ? 120 : 216);
        play.run("log\n");
        auto lines = play.run("tap_entity o_promosi\nframes 25\nlog\n");
        auto links = of_kind(lines, "link");
        if (c.shown) {
            ASSERT_EQ(links.size(), 1u);
            EXPECT_EQ(field(links[0], "url"), std::string(settings::kPromoLink));
        } else {
            EXPECT_TRUE(links.empty());
            EXPECT_TRUE(of_kind(lines, "sound").empty());  // not even its click
        }
    }
}

// Each title button stretches while pressed, clicks on release and acts 20
// frames after it.
TEST(TitleScreen, ButtonsActTwentyFramesAfterTheirRelease) {
    TempDir dir;
    store_high(dir, 3);
    Play play(dir.path());
    play.run("frames 20\nlog\n");
    struct Case {
        std::string button;
        std::vector<std::pair<std::string, std::string>> acts;  // kind, what
    };
    const Case cases[] = {
        {"o_nilai", {{"message", std::string(kRateMessage)}, {"link", std::string(settings::kRateLink)}}},
        {"o_promosi", {{"link", std::string(settings::kPromoLink)}}},
        {"o_mulai", {{"screen", "r_level"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string line = entity(play, c.button);
        std::string at = std::to_string((num(line, "left") + num(line, "right")) / 2) + " " +
            std::to_string((num(line, "top") + num(line, "bottom")) / 2);
        // One script: the driver's pointer lasts as long as its run.
        auto lines = play.run("down " + at + "\nentities " + c.button + "\nlog\nup\nentities " + c.button + "\nlog\n");
        long long release_frame = play.world().frame();
        auto looks = of_kind(lines, "entity");
        auto sounds = of_kind(lines, "sound");
        ASSERT_EQ(looks.size(), 2u);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(field(looks[0], "yscale"), "1.3");
        EXPECT_EQ(field(sounds[0], "op"), "stop");
        EXPECT_EQ(field(looks[1], "yscale"), "1");
        EXPECT_EQ(field(sounds[1], "op"), "play");
        EXPECT_EQ(field(sounds[1], "name"), "snd_key_berulang");

        auto waiting = play.run("frames 19\nlog\n");
        EXPECT_TRUE(of_kind(waiting, "message").empty());
        EXPECT_TRUE(of_kind(waiting, "link").empty());
        EXPECT_TRUE(of_kind(waiting, "screen").empty());
        std::vector<std::string> acted;
        for (const auto& l : play.run("frames 1\nlog\n"))
            if (field(l, "kind") != "sound") acted.push_back(l);
        ASSERT_EQ(acted.size(), c.acts.size());
        for (size_t i = 0; i < acted.size(); ++i) {
            EXPECT_EQ(field(acted[i], "kind"), c.acts[i].first);
            EXPECT_EQ(num(acted[i], "frame"), release_frame + 20);
            std::string what = c.acts[i].first == "message" ? field(acted[i], "text")
                : c.acts[i].first == "link"                 ? field(acted[i], "url")
                                                            : field(acted[i], "to");
            EXPECT_EQ(what, c.acts[i].second);
            if (c.acts[i].first == "message") {
                EXPECT_EQ(field(acted[i], "blocking"), "false");
            }
        }
    }
    EXPECT_EQ(play.world().screen(), "r_level");
}

// The title card holds still until its parent's Timer 0, 5 frames in; the
// start button animates throughout; the background drifts 0.25 a frame and wraps.
TEST(TitleScreen, TitleStartButtonAndBackgroundMove) {
    TempDir dir;
    Play play(dir.path());
    EXPECT_EQ(num(entity(play, "o_judul_game"), "speed"), 0);
    EXPECT_EQ(field(entity(play, "o_mulai"), "speed"), "0.05");
    play.run("frames 4\n");
    EXPECT_EQ(num(entity(play, "o_judul_game"), "speed"), 0);
    EXPECT_EQ(field(entity(play, "o_latar_home"), "y"), "1");
    play.run("frames 1\n");
    EXPECT_EQ(field(entity(play, "o_judul_game"), "speed"), "0.1");
    play.run("frames 3066\n");  // 3071 frames: 767.75
    EXPECT_EQ(field(entity(play, "o_latar_home"), "y"), "767.75");
    play.run("frames 2\n");
    EXPECT_EQ(field(entity(play, "o_latar_home"), "y"), "0.25");
}

// The title's own ad record starts empty, and notifications on the title
// screen, where no hint button stands, change neither it nor the game.
TEST(TitleScreen, TitleRecordIsSetUpAndNotificationsLeaveItAlone) {
    for (Os os : {Os::Android, Os::Desktop}) {
        TempDir dir;
        Play play(dir.path(), os);
        auto* title = dynamic_cast<TitleGame*>(play.world().find("o_judul_game"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->internet(), os == Os::Android);  // the recording service answers yes, none no
        auto before = play.run("frames 3\nstate\n");
        play.run(
            "ad interstitial_clicked\nad interstitial_failed 3\nad banner_failed 2\n"
            "ad rewarded_completed 1 10 coins\nad banner_displayed\nad other\n");
        const AdRecord& r = title->record();
        EXPECT_EQ(r.result, "");
        EXPECT_EQ(r.error, -1);
        EXPECT_EQ(r.location, 0);
        EXPECT_EQ(r.reward, 0);
        EXPECT_EQ(r.rewardCurrency, "");
        EXPECT_EQ(r.rewarded, 0);
        auto after = play.run("state\n");
        EXPECT_EQ(num(after[0], "skor"), num(before[0], "skor"));
        EXPECT_EQ(field(after[0], "screen"), "r_home");
    }
}

// The icon is a scene of its own: the game's name and the ground under it,
// drawn where and as the title's first frame draws them, the whole name in
// the icon's square; what else the title shows stays out of it.
TEST(TitleScreen, TheIconIsTheNameOnTheGroundAsTheTitleFirstShowsThem) {
    DrawList title, icon;
    FreshFolder folder;
    RecordingPlatform rec(Platform{.renderer = title, .store = folder.files});
    Game game(rec.platform, game_content());
    game.start();
    game.world.step({});
    icon_scene::draw(icon);
    const FrameView shown = title.last(game.world.screen()), scene = icon.last(icon_scene::kScreen);
    EXPECT_EQ(scene.screen, shown.screen);
    const std::set<std::string_view> in_icon = {"spr_latar_home", "spr_judul_game"};
    std::vector<const Drawable*> wanted;
    for (const Drawable& d : shown.items)
        if (d.kind == Drawable::Kind::Sprite && in_icon.count(d.sprite.name)) wanted.push_back(&d);
    ASSERT_EQ(scene.items.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Drawable &got = scene.items[i], &want = *wanted[i];
        SCOPED_TRACE(std::string(want.sprite.name));
        EXPECT_EQ(got.sprite.name, want.sprite.name);
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.xscale, want.xscale);
        EXPECT_EQ(got.yscale, want.yscale);
    }
    const Rect name = game.world.find(type::kJudulGame)->area(), square = icon_scene::square();
    EXPECT_LE(square.left, name.left);
    EXPECT_GE(square.right, name.right);
    EXPECT_LE(square.top, name.top);
    EXPECT_GE(square.bottom, name.bottom);
    EXPECT_LE(square.bottom, game.world.find(type::kMulai)->area().top) << "the start button shows in the icon";
}
