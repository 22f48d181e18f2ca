// A keyboard plays the game: its keys press the keys on the screen as taps
// would, Enter checks and opens, and keys a screen lacks do nothing.
#include <gtest/gtest.h>

#include <string>

#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {
std::string state(Play& play) { return play.run("state\n").at(0); }

// Each character of text as a key held two frames, Space for "_".
std::string keys_for(const std::string& text) {
    std::string script;
    for (char c : text) script += c == '_' ? "key space\n" : std::string("key ") + c + "\n";
    return script;
}
}  // namespace

// From the title, by the keyboard alone: Enter is MULAI, Enter on the map
// opens the newest level, the letters type, and Enter checks.
TEST(PhysicalKeys, LevelOneIsPlayedByTheKeyboardAloneEnterChecks) {
    TempDir dir;
    Play play(dir.path());
    play.run("frames 20\nkey enter\nframes 25\n");
    ASSERT_EQ(field(state(play), "screen"), "r_level");
    play.run("key enter\nframes 5\n");
    ASSERT_EQ(field(state(play), "screen"), "r_soal");
    play.run("log\n");
    // A key held shows the on-screen key pressed, and its release clicks.
    auto held = play.run("key r 6\nentities o_key_R\nlog\n");
    EXPECT_EQ(num(held[0], "frame"), 1) << "held, the key looks pressed";
    bool clicked = false;
    for (const auto& l : of_kind(held, "sound"))
        clicked = clicked || (field(l, "op") == "play" && field(l, "name") == "snd_key_berulang");
    EXPECT_TRUE(clicked);
    // "_" and Space both give "_"; Backspace deletes.
    play.run("key u\nkey m\nkey a\nkey h\nkey x\nkey backspace\nkey _\nkey backspace\n" + keys_for("_SAKIT"));
    ASSERT_EQ(field(state(play), "isi"), "RUMAH_SAKIT");
    play.run("key enter\nframes 40\n");
    auto s = state(play);
    EXPECT_EQ(num(s, "high"), 2);
    EXPECT_EQ(field(s, "screen"), "r_soal2");
    EXPECT_EQ(num(s, "score_point"), 5);
}

// A key the screen's keyboard lacks types nothing: letters on the digit pad,
// digits on the riddles; the padlock takes both.
TEST(PhysicalKeys, KeysTheScreenLacksDoNothing) {
    struct Case {
        int level;
        const char* keys;
        const char* typed;
    } cases[] = {
        {98, "key a\nkey 1\nkey space\nkey 2\n", "12"},
        {100, "key z\nkey _\nkey 7\n", "7"},
        {1, "key 4\nkey k\nkey 0\n", "K"},
        {99, "key 3\nkey b\n", "3B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        play.run(std::string(c.keys) + "frames 2\n");
        EXPECT_EQ(field(state(play), "isi"), c.typed);
        EXPECT_EQ(field(state(play), "screen"), level_screen(c.level));
    }
}

// Held, Backspace deletes again and again, as the delete key held on the screen does.
TEST(PhysicalKeys, DeleteHeldRepeats) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 1);
    play.run("type RUMAH_SA\n");
    play.run("key backspace 5\n");
    EXPECT_EQ(field(state(play), "isi"), "RUMAH_S") << "a short press deletes one";
    play.run("key backspace 27\n");
    EXPECT_EQ(field(state(play), "isi"), "RU") << "held 27 frames: the first after 15, then one each 3";
    Entity& del = the(play, "o_hapus");
    play.run("down " + at(del) + "\nframes 60\nup\n");
    EXPECT_EQ(field(state(play), "isi"), "") << "the on-screen key held repeats too";
}

// The hint key brings the board up as the bulb does.
TEST(PhysicalKeys, TheHintKeyPressesTheBulb) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 1);
    play.run("key hint\n");
    EXPECT_NE(the(play, "o_papan_besar").x, World::kParkedX);
    auto texts = play.run("texts\n");
    EXPECT_NE(texts[0].find("R U"), std::string::npos) << texts[0];
}

// Enter on the results is "PETA LEVEL": the map, as a tap on it gives.
TEST(PhysicalKeys, EnterOnTheResultsLeadsToTheMap) {
    TempDir dir;
    Play play(dir.path());
    play.g().skor = 129;
    play.world().goto_screen("r_SKOR");
    play.run("frames 1\nkey enter\nframes 25\n");
    EXPECT_EQ(field(state(play), "screen"), "r_level");
}
