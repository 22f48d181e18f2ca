#include <gtest/gtest.h>

#include "ads/ad_record.h"
#include "ads/ad_setup.h"
#include "core/catalogue.h"
#include "core/hidden_letters.h"
#include "core/settings.h"
#include "hints/hint_board.h"
#include "platform/headless/recorder.h"
#include "support.h"

using namespace testing_support;

namespace {
// The ad calls among printed lines, as "op" or "op unit" / "op unit size".
std::vector<std::string> ad_calls(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : of_kind(lines, "ad")) {
        std::string call = field(l, "op");
        for (const char* key : {"ids", "unit", "size"})
            if (field(l, key) != "<missing>") call += " " + field(l, key);
        out.push_back(call);
    }
    return out;
}

std::string s(std::string_view v) { return std::string(v); }

const std::vector<std::string> kPhoneSetUp = {
    "set_test_devices " + s(settings::kTestDevices),
    "setup_interstitial " + s(settings::kInterstitialUnit),
    "setup_banner " + s(settings::kBannerUnit) + " 6",
    "setup_rewarded " + s(settings::kRewardedUnit),
    "has_internet",
};
}  // namespace

// Every kind the game knows writes its description; only the three failures
// copy the error code, the others write -1 over whatever was there; a
// completed rewarded video copies its reward; an unknown kind changes nothing.
TEST(AdRecord, EachNotificationKindWritesItsRecord) {
    struct Case {
        AdKind kind;
        const char* result;
        bool failure;
    };
    const Case cases[] = {
        {AdKind::InterstitialDisplayed, "Did Display Interstitial", false},
        {AdKind::InterstitialCached, "Did Cache Interstitial", false},
        {AdKind::InterstitialFailed, "Did Fail To Load Interstitial", true},
        {AdKind::InterstitialDismissed, "Did Dismiss Interstitial", false},
        {AdKind::InterstitialClosed, "Did Close Interstitial", false},
        {AdKind::InterstitialClicked, "Did Click Interstitial", false},
        {AdKind::VideoDisplayed, "Did Display Video", false},
        {AdKind::VideoCached, "Did Cache Video", false},
        {AdKind::VideoFailed, "Did Fail To Load Video", true},
        {AdKind::VideoEnded, "Did End Video", false},
        {AdKind::VideoClicked, "Did Click Video", false},
        {AdKind::BannerDisplayed, "Did Display Banner", false},
        {AdKind::BannerCached, "Did Cache Banner", false},
        {AdKind::BannerFailed, "Did Fail To Load Banner", true},
        {AdKind::BannerDismissed, "Did Dismiss Banner", false},
        {AdKind::BannerClicked, "Did Click Banner", false},
        {AdKind::BannerRemoved, "Did Remove Banner", false},
        {AdKind::RewardedCompleted, "Did Complete Rewarded Video", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A record left by an earlier failure and an earlier reward.
        AdRecord r;
        r.result = "Did Fail To Load Banner";
        r.error = 99;
        r.location = 4;
        r.reward = 7;
        r.rewardCurrency = "gold";
        r.rewarded = 1;
        AdNotice n{c.kind, 42, 0, 25, "koin"};
        bool click = r.note(n);
        EXPECT_EQ(click, c.kind == AdKind::InterstitialClicked);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.error, c.failure ? 42 : -1);
        EXPECT_EQ(r.location, 4);
        bool reward = c.kind == AdKind::RewardedCompleted;
        EXPECT_EQ(r.rewarded, reward ? 0 : 1);
        EXPECT_EQ(r.reward, reward ? 25 : 7);
        EXPECT_EQ(r.rewardCurrency, reward ? "koin" : "gold");
    }
    AdRecord r;
    r.result = "Did Cache Video";
    r.error = 5;
    EXPECT_FALSE(r.note(AdNotice{AdKind::Other, 8, 1, 3, "x"}));
    EXPECT_EQ(r.result, "Did Cache Video");
    EXPECT_EQ(r.error, 5);
    EXPECT_EQ(r.reward, 0);
    EXPECT_EQ(r.rewardCurrency, "");
}

// On a phone each opening of the title hands over the test devices, sets up
// the three units in order and asks for a connection; o_skor, coming into
// being on the first opening only, then asks for the banner.
TEST(Ads, TitleSetsUpTheServiceOnEveryOpeningOnAPhone) {
    for (Os os : {Os::Android, Os::Ios}) {
        TempDir dir;
        Play play(dir.path(), os);
        auto first = play.run("log\n");
        auto expected = kPhoneSetUp;
        expected.push_back("show_banner");
        EXPECT_EQ(ad_calls(first), expected);
        for (const auto& l : of_kind(first, "ad")) EXPECT_EQ(num(l, "frame"), 0);

        play.run("tap_entity o_mulai\nframes 21\nlog\n");
        ASSERT_EQ(play.world().screen(), "r_level");
        auto again = play.run("back\nlog\n");
        std::vector<std::string> calls = ad_calls(again);
        ASSERT_GE(calls.size(), kPhoneSetUp.size());
        EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()), kPhoneSetUp);
    }
}

// On the desktop the game sets up no ad unit: it hands over the test devices
// and asks for a connection only; the requests that follow reach a service
// that does nothing.
TEST(Ads, DesktopSetsUpNoUnit) {
    TempDir dir;
    HeadlessSession parts(game_content(), dir.path());
    // A phone's recorded ad service, as a spy on the desktop's requests.
    RecordingPlatform phone(parts.files, Os::Android);
    const Platform& p = parts.platform;
    Platform platform{p.renderer, p.sound, p.messages, p.links, p.store, phone.platform.ads, Os::Desktop};
    Game game(platform, game_content());
    std::vector<std::string> calls;
    for (const auto& l : phone.recorder.take())
        if (field(l, "kind") == "ad") calls.push_back(field(l, "op"));
    EXPECT_TRUE(calls.empty());
    game.start();
    calls.clear();
    for (const auto& l : phone.recorder.take())
        if (field(l, "kind") == "ad") calls.push_back(field(l, "op"));
    EXPECT_EQ(calls, (std::vector<std::string>{"set_test_devices", "has_internet", "show_banner"}));
    EXPECT_FALSE(has_ad_units(Os::Desktop));
}

// Through the desktop's own service, a walk past the title, the level map,
// answer screens that ask for and take away the banner, a level-20 back key
// and notifications makes no ad call at all.
TEST(Ads, DesktopMakesNoAdCallAtAll) {
    TempDir dir;
    Play play(dir.path(), Os::Desktop);
    std::vector<std::string> lines = play.run("frames 20\ntap_entity o_mulai\nframes 21\nlog\n");
    for (std::string screen : {"r_m_gambar", "r_gembok", "r_silang", "r_soal4", "r_SKOR", "r_home"}) {
        play.g().skor = 20;
        play.world().goto_screen(screen);
        auto more = play.run("frames 2\nad interstitial_clicked\nlog\n");
        lines.insert(lines.end(), more.begin(), more.end());
    }
    EXPECT_FALSE(of_kind(lines, "screen").empty());
    EXPECT_TRUE(of_kind(lines, "ad").empty());
}

// The banner is asked for or taken away as each screen opens, and a screen
// that asks nothing keeps it as the last request left it.
TEST(Ads, BannerFollowsTheLastRequestScreenByScreen) {
    TempDir dir;
    Play play(dir.path(), Os::Android);
    play.run("frames 3\nlog\n");  // set-up and o_skor's banner
    struct Step {
        const char* screen;
        std::vector<std::string> requests;  // banner calls as it opens
        bool shown;  // the banner after them
    };
    const Step steps[] = {
        {"r_SKOR", {}, true},
        {"r_m_gambar", {"remove_banner"}, false},
        {"r_soal", {}, false},
        {"r_SKOR", {}, false},
        {"r_gembok", {"remove_banner"}, false},
        {"r_silang", {"show_banner"}, true},
        {"r_soal8", {}, true},
        {"r_gembok", {"remove_banner"}, false},
        {"r_gembok", {"remove_banner"}, false},
        {"r_level", {"show_banner"}, true},  // o_drag_geser
        {"r_m_gambar", {"remove_banner"}, false},
        {"r_gerak", {"show_banner"}, true},  // o_tahan_gerak
        {"r_soal2", {}, true},
        {"r_home", {}, true},  // the set-up asks for no banner
    };
    bool shown = true;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.screen);
        play.g().skor = 5;
        play.world().goto_screen(st.screen);
        auto lines = play.run("frames 3\nlog\n");
        ASSERT_EQ(play.world().screen(), st.screen);
        std::vector<std::string> requests;
        for (const std::string& call : ad_calls(lines))
            if (call == "show_banner" || call == "remove_banner") requests.push_back(call);
        EXPECT_EQ(requests, st.requests);
        for (const std::string& r : requests) shown = r == "show_banner";
        EXPECT_EQ(shown, st.shown);
    }
}

// The interstitial is asked for by the back keys that lead to the level map,
// once each time their screen opens with skor at 20, and by nothing else.
TEST(Ads, InterstitialOnEnteringABackKeyScreenAtLevelTwenty) {
    struct Case {
        const char* screen;
        bool back_to_map;
    };
    const Case cases[] = {
        {"r_soal4", true},  // o_back_to_level; level 20's own screen
        {"r_soal", true},  // o_back_to_level
        {"r_gerak", true},  // o_back_to_level
        {"r_silang", true},  // o_back_to_level
        {"r_SKOR", true},  // o_back_restart_point
        {"r_level", false},  // o_back
        {"r_home", false},  // o_keluar
    };
    for (long long skor : {19LL, 20LL, 21LL}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.screen) + " skor " + std::to_string(skor));
            TempDir dir;
            Play play(dir.path(), Os::Android);
            play.run("frames 2\nlog\n");
            int expected = skor == 20 && c.back_to_map ? 1 : 0;
            for (int opening = 1; opening <= 2; ++opening) {
                play.g().skor = skor;
                play.world().goto_screen(c.screen);
                auto calls = ad_calls(play.run("frames 2\nlog\n"));
                EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_interstitial"), expected);
            }
        }
    }
}

namespace {
// A player who has reached level 21, on the level map of a phone.
struct OnTheMap {
    TempDir dir;
    std::unique_ptr<Play> play;
    OnTheMap() {
        dir.write("xyz.ini", "[score]\nhighscore=21\n");
        play = std::make_unique<Play>(dir.path(), Os::Android);
        play->run("tap_entity o_mulai\nframes 21\nlog\n");
    }
    // Taps a level's button and waits for its screen; the ad calls on the way.
    std::vector<std::string> open_level(int level) {
        auto calls = ad_calls(play->run("tap_entity " + s(level_button_type(level)) + "\nframes 21\nlog\n"));
        EXPECT_EQ(play->world().screen(), s(level_screen(level)));
        return calls;
    }
    HintButton& hint() { return dynamic_cast<HintButton&>(*play->world().find("o_petunjuk_A")); }
};
}  // namespace

// Opening level 20 from the level map asks for the interstitial as its back
// key comes into being, each time; Back to the map asks for the banner and no
// interstitial; level 21 asks for none.
TEST(Ads, LevelTwentyFromTheMapAsksForTheInterstitialEachTime) {
    OnTheMap m;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_EQ(m.open_level(20), std::vector<std::string>{"show_interstitial"});
        EXPECT_EQ(ad_calls(m.play->run("back\nframes 2\nlog\n")), std::vector<std::string>{"show_banner"});
        ASSERT_EQ(m.play->world().screen(), "r_level");
    }
    for (int level : {19, 21}) {
        EXPECT_EQ(m.open_level(level), std::vector<std::string>{});
        m.play->run("back\nframes 2\nlog\n");
    }
}

// Notifications delivered by the driver reach the hint button of the level
// being played: each kind writes its record, only the failures keep the code,
// and only the interstitial click earns a hint step.
TEST(Ads, EachNotificationKindWritesTheHintButtonsRecord) {
    OnTheMap m;
    m.open_level(20);
    struct Case {
        const char* script;
        const char* result;
        long long error;
    };
    const Case cases[] = {
        {"interstitial_failed 3", "Did Fail To Load Interstitial", 3},
        {"interstitial_displayed", "Did Display Interstitial", -1},
        {"interstitial_cached", "Did Cache Interstitial", -1},
        {"interstitial_dismissed", "Did Dismiss Interstitial", -1},
        {"interstitial_closed", "Did Close Interstitial", -1},
        {"video_failed 11", "Did Fail To Load Video", 11},
        {"video_displayed", "Did Display Video", -1},
        {"video_cached", "Did Cache Video", -1},
        {"video_ended", "Did End Video", -1},
        {"video_clicked", "Did Click Video", -1},
        {"banner_failed 2", "Did Fail To Load Banner", 2},
        {"banner_displayed", "Did Display Banner", -1},
        {"banner_cached", "Did Cache Banner", -1},
        {"banner_dismissed", "Did Dismiss Banner", -1},
        {"banner_clicked", "Did Click Banner", -1},
        {"banner_removed", "Did Remove Banner", -1},
        {"banner_failed 9", "Did Fail To Load Banner", 9},
        {"other", "Did Fail To Load Banner", 9},  // unknown: left as it was
        {"rewarded_completed 1 50 koin", "Did Complete Rewarded Video", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto lines = m.play->run(std::string("ad ") + c.script + "\nlog\ntexts\n");
        EXPECT_EQ(m.hint().record().result, c.result);
        EXPECT_EQ(m.hint().record().error, c.error);
        EXPECT_EQ(m.hint().a, 0);
        EXPECT_EQ(drawn_texts(of_kind(lines, "texts").back()).size(),
                  3u);  // the typed line, the answer's shape and the level number only
        EXPECT_TRUE(of_kind(lines, "ad").empty());  // nothing asked of the service in return
    }
    EXPECT_EQ(m.hint().record().rewarded, 1);
    EXPECT_EQ(m.hint().record().reward, 50);
    EXPECT_EQ(m.hint().record().rewardCurrency, "koin");
}

// A click on the interstitial shown for level 20 draws the level's first hint
// with the board left parked.
TEST(Ads, InterstitialClickDrawsTheFirstHintWithoutTheBoard) {
    OnTheMap m;
    m.open_level(20);
    auto lines =
        m.play->run("ad interstitial_displayed\nad interstitial_clicked\ntexts\nentities o_papan_besar\nstate\n");
    EXPECT_EQ(m.hint().record().result, "Did Click Interstitial");
    EXPECT_EQ(m.hint().a, 1);
    auto texts = drawn_texts(of_kind(lines, "texts").back());
    EXPECT_NE(std::find(texts.begin(), texts.end(), hint_shown(game_content().hints[20][0])), texts.end());
    EXPECT_EQ(num(of_kind(lines, "entity")[0], "x"), 1000);
    EXPECT_EQ(field(of_kind(lines, "state")[0], "screen"), "r_soal4");
}
