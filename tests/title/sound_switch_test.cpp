// The sound switch o_suara on the title: a tap turns the game silent or
// sounding again, and the choice outlives the run in suara.ini, a file of its
// own that may go down; the score files are left alone.
#include <gtest/gtest.h>

#include "core/sound_choice.h"
#include "support.h"
#include "title/title_screen.h"

using namespace testing_support;

namespace {
long long plays(const std::vector<std::string>& lines) {
    long long n = 0;
    for (const auto& l : of_kind(lines, "sound")) n += field(l, "op") == "play";
    return n;
}
long long stored(const TempDir& dir) { return FileStore(dir.path()).read("suara.ini", "suara", "nyala", -1); }
std::vector<std::string> of_file(const std::vector<std::string>& lines, const std::string& file) {
    std::vector<std::string> out;
    for (const auto& l : of_kind(lines, "store"))
        if (field(l, "file") == file) out.push_back(l);
    return out;
}
std::string look(Play& play) { return std::string(play.world().find("o_suara")->sprite()->name); }

// From the title through level 1, a wrong check and a right one: every
// sound of that road.
const std::string kRoad =
    "frames 20\ntap_entity o_mulai\nframes 25\ntap_entity o_nlv_111111111111\nframes 2\n"
    "type RUM\ntap_entity o_cek_A\ntype AH_SAKIT\ntap_entity o_cek_A\nframes 35\nlog\n";
}  // namespace

TEST(SoundSwitch, OffSilencesEverySoundAndTheChoiceOutlivesTheRun) {
    TempDir dir;
    {
        Play play(dir.path());
        EXPECT_EQ(look(play), "spr_suara_nyala");
        auto lines = play.run("frames 2\nlog\ntap_entity o_suara\nlog\n" + kRoad);
        auto stores = of_file(lines, "suara.ini");
        ASSERT_EQ(stores.size(), 1u);
        EXPECT_EQ(field(stores[0], "file"), "suara.ini");
        EXPECT_EQ(field(stores[0], "section"), "suara");
        EXPECT_EQ(field(stores[0], "key"), "nyala");
        EXPECT_EQ(num(stores[0], "value"), 0);
        EXPECT_EQ(plays(lines), 0) << "neither the switch's click, the welcome, the keys nor the checks";
        EXPECT_EQ(play.g().skor, 2);  // the road was played
        EXPECT_EQ(stored(dir), 0);
    }
    {
        // A new run: still silent, the switch showing so from its first frame.
        Play play(dir.path());
        EXPECT_EQ(look(play), "spr_suara_mati");
        EXPECT_EQ(plays(play.run(kRoad)), 0);
    }
    {
        // On again: the click of that tap is the first sound, and the road sounds.
        Play play(dir.path());
        auto lines = play.run("frames 20\nlog\ntap_entity o_suara\nlog\n");
        EXPECT_EQ(look(play), "spr_suara_nyala");
        EXPECT_EQ(plays(lines), 1);
        EXPECT_EQ(field(of_kind(lines, "sound").back(), "name"), "snd_key_berulang");
        EXPECT_EQ(stored(dir), 1);
        play.world().goto_screen("r_home");
        EXPECT_GT(plays(play.run("frames 1\n" + kRoad)), 10);
    }
}

// Turning it off while the welcome sound plays stops it at once.
TEST(SoundSwitch, OffStopsWhatIsPlaying) {
    TempDir dir;
    Play play(dir.path());
    play.run("frames 14\nlog\n");
    auto sounds = of_kind(play.run("frames 6\ntap_entity o_suara\nlog\n"), "sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(field(sounds.front(), "name"), "snd_welcome");  // at frame 15
    bool stopped = false;
    for (const auto& s : sounds) stopped = stopped || field(s, "op") == "stop_all";
    EXPECT_TRUE(stopped) << "the welcome sound goes on";
}

// What a suara.ini holds decides the start; the score files are not made or
// touched by it, and their rule of never going down is not its rule.
TEST(SoundSwitch, ReadsItsOwnFileOnlyAndMayGoDown) {
    struct Case {
        const char* file;  // "" for none
        const char* sprite;
    } cases[] = {
        {"", "spr_suara_nyala"},
        {"[suara]\nnyala=1\n", "spr_suara_nyala"},
        {"[suara]\nnyala=0\n", "spr_suara_mati"},
        {"not an ini file at all", "spr_suara_nyala"},  // unreadable: the game sounds
        {"[score]\nnyala=0\n", "spr_suara_nyala"},  // another section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        if (*c.file) dir.write("suara.ini", c.file);
        dir.write("xyz.ini", "[score]\nhighscore=7\n");
        Play play(dir.path());
        EXPECT_EQ(look(play), c.sprite);
        play.run("frames 1\ntap_entity o_suara\ntap_entity o_suara 2\nframes 21\ntap_entity o_suara\n");
        // Three taps: the opposite of what it started on, written as such.
        const bool started_on = std::string(c.sprite) == "spr_suara_nyala";
        EXPECT_EQ(stored(dir), started_on ? 0 : 1);
        EXPECT_EQ(dir.read("xyz.ini"), "[score]\nhighscore=7\n");
    }
}

// Top right, where it covers none of the title's buttons nor the title card.
TEST(SoundSwitch, StandsClearOfTheTitlesButtons) {
    TempDir dir;
    dir.write("xyz.ini", "[score]\nhighscore=5\n");  // the promotion button shows too
    Play play(dir.path());
    play.run("frames 1\n");
    Rect s = play.world().find("o_suara")->area();
    EXPECT_GE(s.right - s.left, 48);  // a thumb's size
    EXPECT_GE(s.bottom - s.top, 48);
    EXPECT_LE(s.right, kDisplayWidth);
    EXPECT_GE(s.top, 0);
    for (const char* other : {"o_mulai", "o_nilai", "o_promosi", "o_judul_game"}) {
        Rect o = play.world().find(other)->area();
        const bool apart = s.right <= o.left || o.right <= s.left || s.bottom <= o.top || o.bottom <= s.top;
        EXPECT_TRUE(apart) << other;
    }
}
