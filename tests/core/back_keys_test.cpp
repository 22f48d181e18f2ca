// The back-key entities and o_next, each on a test-only screen of its own.
#include <gtest/gtest.h>

#include <functional>

#include "core/back_keys.h"
#include "support.h"

using namespace testing_support;

namespace {
// Three test screens besides the game's own, in a run of their own:
// r_test_before, r_test_keys with the given entities, r_test_after.
struct KeyScreen {
    // The caller's fill places the entities while the screen is still a local definition, before
    // it is moved into the world.
    explicit KeyScreen(std::function<void(Game&, ScreenDef&)> fill) : play(dir.path()) {
        Game& game = play.session->game;
        play.world().add_screen({"r_test_before", kDisplayHeight, {}});
        ScreenDef def{"r_test_keys", kDisplayHeight, {}};
        fill(game, def);
        play.world().add_screen(std::move(def));
        play.world().add_screen({"r_test_after", kDisplayHeight, {}});
        // Replaces the game's run, so that previous and next from r_test_keys are known. The
        // game's own screens can still be reached by name.
        play.world().set_run({"r_test_before", "r_test_keys", "r_test_after"});
        play.world().goto_screen("r_test_keys");
        play.run("frames 1\n");
        GameState& g = play.g();
        // All three values are nonzero, so a key that resets one of them is noticed.
        g.skor = 37;
        g.score_point = 15;
        g.salah = 4;
        // The log command also empties the event list, so later checks see only what the key
        // itself caused.
        play.run("frames 1\nlog\n");  // the rises are stored now, not by the back key
        // Read after that frame, so the copies already hold the stored rises.
        stores_before = {dir.read("xyz.ini"), dir.read("point.ini"), dir.read("abc.ini")};
    }
    // Has to stay above play, which is built from its path.
    TempDir dir;
    Play play;
    std::vector<std::string> stores_before;
};
}  // namespace

TEST(BackKeys, EachActsOnBackAndLeavesTheRunAlone) {
    const struct {
        BackKind kind;
        const char* type;
        const char* reached;  // empty: the app quits
        long long score_point;
        bool stops_loop;
    } cases[] = {
        {BackKind::Keluar, "o_keluar", "", 15, false},
        {BackKind::Back, "o_back", "r_test_before", 15, false},
        {BackKind::ToSoal, "o_back_to_soal", "r_soal", 15, false},
        {BackKind::ToLevel, "o_back_to_level", "r_level", 15, true},
        {BackKind::RestartPoint, "o_back_restart_point", "r_level", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        BackKind kind = c.kind;
        // A new game and directory for each row, since a key may quit the game or clear the
        // points.
        KeyScreen s([kind](Game& game, ScreenDef& def) { put<BackKey>(game, def, 0, 0, kind); });
        ASSERT_NE(s.play.world().find(c.type), nullptr);
        // Nothing happens before the back key.
        EXPECT_TRUE(s.play.run("frames 5\nlog\n").empty());
        EXPECT_EQ(s.play.world().screen(), "r_test_keys");

        // No extra frame is asked for: the move or the quit has to be done once this command
        // returns.
        EXPECT_TRUE(s.play.run("back\n").empty());
        // Taken straight from the session, as a log command would print nothing after a quit.
        auto lines = s.play.session->take_events();  // a quitting run prints no more
        if (*c.reached) {
            EXPECT_EQ(s.play.world().screen(), c.reached);
            EXPECT_FALSE(s.play.world().quitting());
        } else {
            EXPECT_EQ(s.play.world().screen(), "r_test_keys");
            EXPECT_TRUE(s.play.world().quitting());
        }
        const GameState& g = s.play.g();
        EXPECT_EQ(g.skor, 37);
        EXPECT_EQ(g.salah, 4);
        EXPECT_EQ(g.score_point, c.score_point);
        // The best point total stays at 15 even where the key sets score_point to 0.
        EXPECT_EQ(g.high_point, 15);
        bool stopped = false;
        // Compared both ways: the two keys that go to r_level must stop sound6, and the other
        // three must not.
        for (const auto& l : of_kind(lines, "sound"))
            if (field(l, "op") == "stop" && field(l, "name") == "sound6") stopped = true;
        EXPECT_EQ(stopped, c.stops_loop);
        // No store event and unchanged file contents together show that the key saved nothing.
        EXPECT_TRUE(of_kind(lines, "store").empty());
        EXPECT_EQ((std::vector<std::string>{s.dir.read("xyz.ini"), s.dir.read("point.ini"), s.dir.read("abc.ini")}),
                  s.stores_before);
    }
}

TEST(BackKeys, AScreenWithoutOneIgnoresBack) {
    KeyScreen s([](Game&, ScreenDef&) {});
    // state prints one line and log adds one for each event, so a single line means that neither
    // back had an effect.
    auto lines = s.play.run("back\nback\nframes 3\nstate\nlog\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_test_keys");
    EXPECT_FALSE(s.play.world().quitting());
    EXPECT_EQ(num(lines[0], "score_point"), 15);
    EXPECT_EQ(lines.size(), 1u) << "back did something: " << lines.back();
}

TEST(BackKeys, NextScreenEntityMovesOnAtItsReleaseOnly) {
    KeyScreen s([](Game& game, ScreenDef& def) { put<NextScreen>(game, def, 100, 100); });
    Entity& next = *s.play.world().find("o_next");
    // The press point comes from the entity's own area, so it stays on the button if the picture's
    // size changes.
    Rect a = next.area();
    std::string at = std::to_string(a.centre_x()) + " " + std::to_string(a.centre_y());
    // Pressed and held, then released elsewhere: nothing.
    s.play.run("down " + at + "\nframes 5\nmove 400 700\nup\nback\n");
    EXPECT_EQ(s.play.world().screen(), "r_test_keys");
    // A press and release on the entity itself leads to the screen that follows in the run set by
    // KeyScreen.
    s.play.run("tap_entity o_next\n");
    EXPECT_EQ(s.play.world().screen(), "r_test_after");
}
