// The map by keyboard and wheel: the view moves within the map and nothing
// opens, except by Enter, which opens the newest open level.
#include <algorithm>

#include "levelmap/drag_scroller.h"
#include "map_support.h"

using namespace levelmap_testing;
using namespace levelmap_layout;

namespace {
constexpr double kBottom = kMapHeight - kDisplayHeight;  // the view's lowest top
const double kPage = kDisplayHeight - 2.0 * kRowPitch;
}  // namespace

TEST(MapKeys, KeysAndTheWheelMoveTheViewWithinTheMapAndOpenNothing) {
    struct Case {
        const char* script;
        double from, to;
    } cases[] = {
        {"key down\n", 0, kRowPitch},
        {"key up\n", 0, 0},
        {"key up\n", kBottom, kBottom - kRowPitch},
        {"key down\n", kBottom, kBottom},
        // A page is the view less two rows: more than this map has to scroll.
        {"key pagedown\n", 0, std::min(kPage, kBottom)},
        {"key pageup\n", kBottom, std::max(0.0, kBottom - kPage)},
        {"key end\n", 0, kBottom},
        {"key home\n", kBottom, 0},
        {"wheel 144\n", 0, 144},
        {"wheel -144\n", 100, 0},
        {"wheel 5000\n", 10, kBottom},
        {"wheel 30\nwheel 30\n", 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        OnMap map(128);
        map.play.world().set_view_top(c.from);
        auto lines = map.state_and_log(c.script + std::string("frames 30\n"));
        EXPECT_EQ(num(lines[0], "view_top"), c.to);
        EXPECT_EQ(field(lines[0], "screen"), "r_level");
        EXPECT_TRUE(of_kind(lines, "screen").empty()) << "nothing opens";
        EXPECT_TRUE(of_kind(lines, "message").empty()) << "no locked level is told";
    }
}

// Held, an arrow key goes on moving the view.
TEST(MapKeys, AnArrowHeldMovesOn) {
    OnMap map(128);
    auto lines = map.play.run("key down 30\nstate\n");
    EXPECT_GT(num(lines[0], "view_top"), 3 * kRowPitch);
}

// The wheel under a press is the drag's: while a finger drags, it moves nothing.
TEST(MapKeys, TheWheelDuringADragLeavesTheViewToTheFinger) {
    OnMap map(128);
    map.play.world().set_view_top(0);
    auto lines = map.play.run("down 216 600\nframes 25\nwheel 200\nstate\nup\n");
    EXPECT_EQ(num(lines[0], "view_top"), 0);
}

// Enter opens the newest open level, brought into view first, wherever the
// view stands; level 1 when nothing is solved yet.
TEST(MapKeys, EnterOpensTheNewestOpenLevel) {
    struct Case {
        long long high;
        double view_top;
        const char* screen;
        long long skor;
    } cases[] = {{0, 0, "r_soal", 1},
                 {1, kBottom, "r_soal", 1},
                 {30, kBottom, "r_soal6", 30},
                 {100, 0, "r_silang", 100},
                 {129, 0, "r_silang", 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        OnMap map(c.high);
        map.play.world().set_view_top(c.view_top);
        auto lines = map.play.run("key enter\nframes 25\nstate\n");
        EXPECT_EQ(field(lines[0], "screen"), c.screen);
        EXPECT_EQ(num(lines[0], "skor"), c.skor);
    }
}
