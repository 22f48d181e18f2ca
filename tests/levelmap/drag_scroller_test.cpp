#include <gtest/gtest.h>

#include "levelmap/drag_scroller.h"
#include "map_support.h"

using namespace levelmap_testing;
using namespace levelmap_layout;

namespace {
struct Step {
    std::string command;  // one frame
    double view_top;  // after it
};

// One script: the driver keeps the pointer down from one command to the next.
void run_steps(Play& play, const std::vector<Step>& steps) {
    std::string script;
    for (const Step& s : steps) script += s.command + "\nstate\n";
    auto states = of_kind(play.run(script), "state");
    ASSERT_EQ(states.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_DOUBLE_EQ(std::stod(field(states[i], "view_top")), steps[i].view_top) << steps[i].command;
}
}  // namespace

TEST(DragScroller, OpensIdleClearsTheHoldCounterAndAsksForTheBanner) {
    TempDir dir;
    Play play(dir.path(), Os::Android);
    play.run("log\n");
    play.g().klik = 17;
    play.world().goto_screen("r_level");
    auto lines = play.run("frames 1\nstate\nlog\n");
    EXPECT_EQ(num(lines[0], "klik"), 0);
    EXPECT_EQ(num(lines[0], "view_top"), 0);
    EXPECT_EQ(num(lines[0], "screen_height"), kMapHeight);
    EXPECT_EQ(with_field(lines, "ad", "op", "show_banner").size(), 1u);
    auto* s = dynamic_cast<DragScroller*>(play.world().find("o_drag_geser"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->drag, 0);
    EXPECT_EQ(s->ypos, 0);
    play.run("down 200 500\n");
    EXPECT_EQ(s->drag, 1);
    EXPECT_EQ(s->ypos, 500);
    play.run("down 200 500\nup\n");
    EXPECT_EQ(s->drag, 0);
    EXPECT_EQ(s->ypos, 0);
}

// The map opens where the player is: the newest open level's button in view
// and clear of the banner, the view inside the map.
TEST(DragScroller, OpensWithTheNewestOpenLevelInView) {
    struct Row {
        long long high;
        int newest;
        double top;  // -1: anywhere that shows it
    };
    const double bottom = kMapHeight - kDisplayHeight;
    for (Row r : {Row{0, 1, 0}, Row{1, 1, 0}, Row{40, 40, -1}, Row{64, 64, -1}, Row{100, 100, -1},
                  Row{128, 128, bottom}, Row{129, 128, bottom}}) {
        SCOPED_TRACE(r.high);
        OnMap map(r.high);
        auto lines = map.play.run("state\nentities " + std::string(level_button_type(r.newest)) + "\n");
        double top = std::stod(field(lines[0], "view_top"));
        double height = std::stod(field(lines[0], "view_height"));
        if (r.top >= 0) {
            EXPECT_DOUBLE_EQ(top, r.top);
        }
        EXPECT_GE(top, 0);
        EXPECT_LE(top, bottom);
        const std::string& button = lines.at(1);
        EXPECT_GE(num(button, "top"), top);
        EXPECT_LE(num(button, "bottom"), top + height - kBannerRoom);
        EXPECT_EQ(field(button, "enabled"), "true");
    }
}

// Pressed at 300 with the view at the top, the finger goes down first: the map
// stays until the finger is back above the point of the press.
TEST(DragScroller, ClampsAtTheTopWithTheAnchorHeldAtThePress) {
    OnMap map;
    run_steps(map.play,
              {{"down 216 300", 0},
               {"move 216 500", 0},
               {"move 216 301", 0},
               {"move 216 300", 0},
               {"move 216 250", 50},
               {"move 216 350", 0},
               {"move 216 200", 100},
               {"up", 100}});
}

// Past the bottom the view holds at H - 768 = 448; on the way back it moves
// again only once the finger is below where the limit was reached (700 - 448).
TEST(DragScroller, ClampsAtTheBottomWithTheAnchorHeldAtThePress) {
    OnMap map;
    double bottom = kMapHeight - kDisplayHeight;
    run_steps(map.play,
              {{"down 216 700", 0},
               {"move 216 400", 300},
               {"move 216 100", bottom},
               {"move 216 0", bottom},
               {"move 216 252", bottom},
               {"move 216 300", 400},
               {"up", 400},
               {"frames 10", 400},  // no inertia, no spring back
               {"down 216 300", 400},
               {"move 216 400", 300},
               {"move 216 800", 0},
               {"up", 0}});
}

// The map follows the finger one to one: the button under the finger at the
// press is still under it after a scroll.
TEST(DragScroller, KeepsTheMapPointUnderTheFinger) {
    OnMap map(40);
    Entity& b = map.button(33);
    std::string x = std::to_string(b.x);
    map.play.run("down " + x + " " + std::to_string(b.y) + "\nmove " + x + " " + std::to_string(b.y - 150) + "\n");
    EXPECT_DOUBLE_EQ(map.play.world().view_top(), 150);
    EXPECT_TRUE(b.area().contains(b.x, map.play.world().pointer_y()));
}

TEST(DragScroller, NeverMovesAMapNoTallerThanTheView) {
    for (int height : {600, kDisplayHeight}) {
        SCOPED_TRACE(height);
        TempDir dir;
        Play play(dir.path());
        ScreenDef def{"r_test_short", height, {}};
        put<DragScroller>(play.session->game, def, 0, 0);
        play.world().add_screen(std::move(def));
        play.world().goto_screen("r_test_short");
        play.run("frames 1\n");
        run_steps(play,
                  {{"down 216 700", 0},
                   {"move 216 100", 0},
                   {"move 216 0", 0},
                   {"up", 0},
                   {"down 216 100", 0},
                   {"move 216 767", 0},
                   {"up", 0}});
    }
}
