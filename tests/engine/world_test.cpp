// The frame runtime on its own: test-only screens of probe entities that log
// every handler they receive, on the recording platform.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/files/file_store.h"
#include "platform/headless/recorder.h"
#include "support.h"

using testing_support::RecordingServices;

namespace {

constexpr Sprite kBox{"spr_box", 100, 100, 0, 0, 3};  // 3 frames, covers x, y to x + 100, y + 100

struct Event {
    long long frame;
    std::string who, what;
};

class Probe;
struct Hooks {
    std::function<void(Probe&)> create = {}, frame = {}, press = {}, release = {}, draw = {};
    std::function<void(Probe&, int)> timer = {};
};

// Logs each handler it gets, then runs the hook the test gave it.
class Probe : public Entity {
public:
    Probe(std::vector<Event>& log, std::string name, Hooks hooks, std::string_view type = "o_probe")
        : Entity(type, &kBox), log_(log), name_(std::move(name)), hooks_(std::move(hooks)) {}
    void on_create() override { run("create", hooks_.create); }
    void on_timer(int i) override {
        note("timer" + std::to_string(i));
        if (hooks_.timer) hooks_.timer(*this, i);
    }
    void on_press() override { run("press", hooks_.press); }
    void on_release() override { run("release", hooks_.release); }
    void on_hold_anywhere() override { note("hold"); }
    void on_release_anywhere() override { note("release_anywhere"); }
    void on_back() override { note("back"); }
    void on_ad(const AdNotice&) override { note("ad"); }
    void on_frame() override { run("frame", hooks_.frame); }
    void on_draw() override { run("draw", hooks_.draw); }

    int count = 0;  // free for the hooks

private:
    void note(std::string what) { log_.push_back({world().frame(), name_, std::move(what)}); }
    void run(const char* what, const std::function<void(Probe&)>& hook) {
        note(what);
        if (hook) hook(*this);
    }
    std::vector<Event>& log_;
    std::string name_;
    Hooks hooks_;
};

// A probe and where its screen places it.
struct ProbePlacement {
    std::string name;
    double x = 0, y = 0;
    Hooks hooks = {};
    std::string type = "o_probe";
};

// A world on the recording platform with test-only screens.
struct Rig : RecordingServices {
    World world{platform};
    std::vector<Event> log;

    void screen(const std::string& name, std::vector<ProbePlacement> probes) {
        ScreenDef def{name, kDisplayHeight, {}};
        for (ProbePlacement s : probes)
            def.placements.push_back(
                {[this, s]() { return std::make_unique<Probe>(log, s.name, s.hooks, s.type); }, s.x, s.y});
        world.add_screen(std::move(def));
    }
    Probe& keeper(const std::string& name, Hooks hooks = {}) {
        return static_cast<Probe&>(world.add_keeper(std::make_unique<Probe>(log, name, std::move(hooks), "o_keeper")));
    }
    Probe* find(const std::string& type, int nth = 1) { return static_cast<Probe*>(world.find(type, nth)); }
    void frames(int n, Input in = {}) {
        for (int i = 0; i < n; ++i) world.step(in);
    }
    // What one entity received, and in which frames.
    std::vector<long long> when(const std::string& who, const std::string& what) const {
        std::vector<long long> out;
        for (const Event& e : log)
            if (e.who == who && e.what == what) out.push_back(e.frame);
        return out;
    }
    // The events of one frame, leaving out Frame and Draw unless asked.
    std::vector<std::string> in_frame(long long f, bool all = false) const {
        std::vector<std::string> out;
        for (const Event& e : log)
            if (e.frame == f && (all || (e.what != "frame" && e.what != "draw"))) out.push_back(e.who + "." + e.what);
        return out;
    }
};

Input down_at(double x, double y) { return {true, x, y, false}; }
Input up_at(double x, double y) { return {false, x, y, false}; }

using Frames = std::vector<long long>;

}  // namespace

TEST(Timers, CountWholeFramesFromWhereTheyAreSet) {
    struct Case {
        const char* what;
        Hooks hooks;
        Frames fired;  // Timer 0's handler, in these frames of 40
    };
    const Case cases[] = {
        {"never set", {}, {}},
        {"set to 1 in Create", {.create = [](Probe& p) { p.set_timer(0, 1); }}, {1}},
        {"set to 5 in Create", {.create = [](Probe& p) { p.set_timer(0, 5); }}, {5}},
        {"set to 30 in Create", {.create = [](Probe& p) { p.set_timer(0, 30); }}, {30}},
        {"set to 0: not running", {.create = [](Probe& p) { p.set_timer(0, 0); }}, {}},
        {"set again while counting starts over",
         {.create = [](Probe& p) { p.set_timer(0, 10); },
          .frame =
              [](Probe& p) {
                  if (p.world().frame() == 4) p.set_timer(0, 10);
              }},
         {14}},
        {"set to 7 in the frame of frame 3",
         {.frame =
              [](Probe& p) {
                  if (p.world().frame() == 3) p.set_timer(0, 7);
              }},
         {10}},
        {"set to 1 in its own handler, three times",
         {.create = [](Probe& p) { p.set_timer(0, 2); },
          .timer =
              [](Probe& p, int) {
                  if (++p.count < 4) p.set_timer(0, 1);
              }},
         {2, 3, 4, 5}},
        {"set to 3 in its own handler, again and again",
         {.create = [](Probe& p) { p.set_timer(0, 3); }, .timer = [](Probe& p, int) { p.set_timer(0, 3); }},
         {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39}},
        {"set in Draw",
         {.draw =
              [](Probe& p) {
                  if (p.world().frame() == 2) p.set_timer(0, 2);
              }},
         {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.screen("r_a", {{"a", 0, 0, c.hooks}});
        rig.world.open_first_screen("r_a");
        rig.frames(40);
        EXPECT_EQ(rig.when("a", "timer0"), c.fired);
    }
}

// A timer set from a Timer handler, its own entity's or another's, never
// counts the frame it was set in, wherever it stands in the walk.
TEST(Timers, SetFromAnotherTimerHandlerCountsFromTheNextFrame) {
    Rig rig;
    Hooks first{.create = [](Probe& p) { p.set_timer(0, 2); },
                .timer =
                    [](Probe& p, int i) {
                        if (i != 0) return;
                        p.set_timer(1, 1);  // later index, same entity
                        static_cast<Probe*>(p.world().find("o_probe", 2))->set_timer(2, 1);  // entity later in the walk
                        static_cast<Probe*>(p.world().find("o_probe", 2))->set_timer(3, 3);  // restarts a running one
                    }};
    Hooks second{.create = [](Probe& p) { p.set_timer(3, 1); }};
    rig.screen("r_a", {{"a", 0, 0, first}, {"b", 0, 0, second}});
    rig.world.open_first_screen("r_a");
    rig.frames(10);
    EXPECT_EQ(rig.when("a", "timer0"), Frames{2});
    EXPECT_EQ(rig.when("a", "timer1"), Frames{3});
    EXPECT_EQ(rig.when("b", "timer2"), Frames{3});
    EXPECT_EQ(rig.when("b", "timer3"), (Frames{1, 5}));
}

TEST(FrameOrder, TimersThenPointerThenFrameThenDraw) {
    Rig rig;
    Hooks timed{.create = [](Probe& p) { p.set_timer(0, 2); }};
    // a and b overlap at (50, 50); c lies elsewhere.
    rig.screen("r_a", {{"a", 0, 0, timed}, {"b", 20, 20, timed}, {"c", 300, 600}});
    rig.world.open_first_screen("r_a");
    rig.frames(1);
    rig.world.step(down_at(50, 50));  // frame 2
    EXPECT_EQ(rig.in_frame(2, true),
              (std::vector<std::string>{"a.timer0", "b.timer0", "a.press", "b.press", "a.hold", "b.hold", "c.hold",
                                        "a.frame", "b.frame", "c.frame", "a.draw", "b.draw", "c.draw"}));
    rig.world.step(up_at(50, 50));  // frame 3: every Release before any Release-anywhere; no hold
    EXPECT_EQ(rig.in_frame(3),
              (std::vector<std::string>{"a.release", "b.release", "a.release_anywhere", "b.release_anywhere",
                                        "c.release_anywhere"}));
    rig.world.step({false, 0, 0, true});  // frame 4: the back key
    rig.world.post_ad({});
    rig.world.step({});  // frame 5: an ad notice
    EXPECT_EQ(rig.in_frame(4), (std::vector<std::string>{"a.back", "b.back", "c.back"}));
    EXPECT_EQ(rig.in_frame(5), (std::vector<std::string>{"a.ad", "b.ad", "c.ad"}));
}

TEST(FrameOrder, HoldAnywhereCountsThePressFrameButNotTheReleaseFrame) {
    for (int held : {1, 2, 5, 30}) {
        SCOPED_TRACE(held);
        Rig rig;
        rig.screen("r_a", {{"a", 300, 600}});
        rig.world.open_first_screen("r_a");
        rig.frames(held, down_at(10, 10));  // down in frame 1, held to frame `held`
        rig.frames(1, up_at(10, 10));
        rig.frames(3);
        Frames expected;
        for (int f = 1; f <= held; ++f) expected.push_back(f);
        EXPECT_EQ(rig.when("a", "hold"), expected);
        EXPECT_EQ(rig.when("a", "release_anywhere"), Frames{held + 1});
        EXPECT_TRUE(rig.when("a", "press").empty());
    }
}

TEST(Pointer, PressAndReleaseReachWhatLiesUnderThePointerWhenItHappens) {
    Rig rig;
    // Three stacked boxes at (50, 50); d lies at (250, 250) alone.
    rig.screen("r_a", {{"a", 0, 0}, {"b", 10, 10}, {"c", 40, 40}, {"d", 200, 200}});
    rig.world.open_first_screen("r_a");
    rig.world.step(down_at(50, 50));  // 1
    rig.world.step(down_at(250, 250));  // 2: moved while held
    rig.world.step(up_at(250, 250));  // 3
    rig.world.step(down_at(99, 99));  // 4
    rig.world.step(up_at(99, 99));  // 5
    EXPECT_EQ(rig.in_frame(1),
              (std::vector<std::string>{"a.press", "b.press", "c.press", "a.hold", "b.hold", "c.hold", "d.hold"}));
    for (const char* who : {"a", "b", "c"}) EXPECT_EQ(rig.when(who, "release"), Frames{5}) << who;
    EXPECT_EQ(rig.when("d", "release"), Frames{3});  // pressed elsewhere, released over it
    EXPECT_TRUE(rig.when("d", "press").empty());
    EXPECT_EQ(rig.when("c", "press"), (Frames{1, 4}));
}

TEST(ScreenChange, TakesEffectOnceTheAskingHandlerHasFinished) {
    Rig rig;
    int seen_by_new_screen = -1;
    int after_asking = 0;
    Hooks changer{.release = [&](Probe& p) {
        p.world().goto_screen("r_b");
        EXPECT_EQ(p.world().screen(), "r_a");  // not yet
        after_asking = 7;  // still runs, and the new screen sees it
    }};
    Hooks timed{.create = [](Probe& p) { p.set_timer(0, 5); }};
    Hooks reader{.create = [&](Probe&) { seen_by_new_screen = after_asking; }};
    rig.screen("r_a", {{"a", 0, 0, changer}, {"b", 0, 0, timed}});
    rig.screen("r_b", {{"n", 300, 300, reader}});
    rig.world.open_first_screen("r_a");
    Probe& keeper = rig.keeper("k", {.create = [](Probe& p) { p.set_timer(1, 6); }});
    rig.world.step(down_at(50, 50));  // 1
    rig.world.step(up_at(50, 50));  // 2: a asks for r_b in its Release
    rig.frames(8);

    EXPECT_EQ(rig.world.screen(), "r_b");
    EXPECT_EQ(seen_by_new_screen, 7);
    EXPECT_EQ(rig.when("n", "create"), Frames{2});
    // b, placed after a, went before its own Release; with it its timer.
    EXPECT_TRUE(rig.when("b", "release").empty());
    EXPECT_TRUE(rig.when("b", "timer0").empty());
    EXPECT_TRUE(rig.when("a", "frame") == (Frames{1}));
    // The keeper was created once, keeps its timer and hears every event.
    EXPECT_EQ(rig.when("k", "create"), Frames{0});
    EXPECT_EQ(rig.when("k", "timer1"), Frames{6});
    EXPECT_EQ(rig.when("k", "release_anywhere"), Frames{2});
    EXPECT_EQ(rig.when("k", "frame").size(), 10u);
    EXPECT_EQ(rig.when("n", "frame").front(), 2);  // the new screen runs the rest of the frame
    EXPECT_EQ(rig.find("o_keeper"), &keeper);
}

// The run is data of its own: r_off, added between the others, is in no run
// and has neither a next nor a previous screen.
TEST(ScreenChange, NextAndPreviousFollowTheRunAndStopAtItsEnds) {
    struct Case {
        const char* start;
        bool next;
        const char* reached;
    };
    const Case cases[] = {
        {"r_a", true, "r_b"},  {"r_b", true, "r_c"}, {"r_c", false, "r_b"},    {"r_b", false, "r_a"},
        {"r_a", false, "r_a"}, {"r_c", true, "r_c"}, {"r_off", true, "r_off"}, {"r_off", false, "r_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.next ? " next" : " previous"));
        Rig rig;
        bool next = c.next;
        Hooks asks{.release = [next](Probe& p) { next ? p.world().goto_next() : p.world().goto_previous(); }};
        for (const char* s : {"r_a", "r_off", "r_b", "r_c"}) rig.screen(s, {{std::string("on_") + s, 0, 0, asks}});
        rig.world.set_run({"r_a", "r_b", "r_c"});
        rig.world.open_first_screen(c.start);
        rig.world.step(down_at(50, 50));
        rig.world.step(up_at(50, 50));
        EXPECT_EQ(rig.world.screen(), c.reached);
        // Staying put does not reopen the screen; a change opens it in the frame asked.
        Frames opened = std::string(c.start) == c.reached ? Frames{0} : Frames{2};
        EXPECT_EQ(rig.when(std::string("on_") + c.reached, "create"), opened);
    }
}

TEST(ScreenChange, AskedInACreateLeavesTheRestOfThatScreenUnmade) {
    Rig rig;
    Hooks leaves{.create = [](Probe& p) { p.world().goto_screen("r_c"); }};
    rig.screen("r_a", {{"a", 0, 0, {.release = [](Probe& p) { p.world().goto_screen("r_b"); }}}});
    rig.screen("r_b", {{"b1", 0, 0, leaves}, {"b2", 0, 0}});
    rig.screen("r_c", {{"c", 0, 0}});
    rig.world.open_first_screen("r_a");
    rig.world.step(down_at(50, 50));
    rig.world.step(up_at(50, 50));
    EXPECT_EQ(rig.world.screen(), "r_c");
    EXPECT_EQ(rig.when("b1", "create"), Frames{2});
    EXPECT_TRUE(rig.when("b2", "create").empty());
    EXPECT_EQ(rig.world.entities().size(), 1u);
}

TEST(SwitchOff, StopsHandlersAndDrawingOfTheEntitiesPresentOnly) {
    Rig rig;
    Hooks timed{.create = [](Probe& p) { p.set_timer(0, 3); }};
    rig.screen("r_a", {{"d1", 0, 0, timed, "o_dim"}, {"d2", 0, 0, timed, "o_dim"}, {"p", 0, 0, timed}});
    rig.screen("r_b", {{"d3", 0, 0, {}, "o_dim"}});
    rig.world.open_first_screen("r_a");
    rig.world.switch_off("o_dim");  // frame 0, after their Create
    rig.world.create(std::make_unique<Probe>(rig.log, "late", Hooks{}, "o_dim"), 0, 0);  // made later: on
    rig.world.step(down_at(50, 50));  // 1
    rig.world.step(up_at(50, 50));  // 2
    rig.frames(3);  // 3 to 5
    rig.world.post_ad({});
    rig.world.step({false, 0, 0, true});  // 6: back and an ad notice

    for (const char* who : {"d1", "d2"}) {
        SCOPED_TRACE(who);
        for (const char* what :
             {"timer0", "press", "hold", "release", "release_anywhere", "frame", "draw", "back", "ad"})
            EXPECT_TRUE(rig.when(who, what).empty()) << what;
        EXPECT_FALSE(rig.find("o_dim")->enabled());
    }
    EXPECT_EQ(rig.when("p", "timer0"), Frames{3});
    for (const char* what : {"press", "hold", "release", "release_anywhere", "back", "ad"})
        EXPECT_EQ(rig.when("late", what).size(), 1u) << what;
    EXPECT_EQ(rig.when("late", "draw").size(), 6u);
    EXPECT_FALSE(rig.world.enabled(type_id("o_dim")));

    // Switched on again, they run from the next frame.
    rig.world.switch_on("o_dim");
    rig.frames(1);  // 7
    EXPECT_EQ(rig.when("d1", "frame"), Frames{7});
    EXPECT_EQ(rig.when("d2", "draw"), Frames{7});

    // Off again; an entity of the type on a later screen starts on.
    rig.world.switch_off("o_dim");
    rig.world.goto_screen("r_b");
    rig.frames(2);  // 8 opens r_b after its drawing, 9 runs it
    EXPECT_TRUE(rig.find("o_dim")->enabled());
    EXPECT_EQ(rig.when("d3", "frame"), Frames{9});
}

TEST(SwitchOff, AnOffEntityDoesNotAnimate) {
    Rig rig;
    rig.screen("r_a", {{"d", 0, 0, {.create = [](Probe& p) { p.speed = 1; }}, "o_dim"}});
    rig.world.open_first_screen("r_a");
    rig.frames(1);
    rig.world.switch_off("o_dim");
    rig.frames(5);
    EXPECT_EQ(rig.find("o_dim")->frame(), 1);
}

TEST(Animation, WrapsFromTheLastFrameToFrameZero) {
    struct Case {
        double speed;
        std::vector<int> frames;  // after each of six frames, of a three-frame sprite
    };
    const Case cases[] = {
        {1, {1, 2, 0, 1, 2, 0}}, {0.5, {0, 1, 1, 2, 2, 0}}, {0.3, {0, 0, 0, 1, 1, 1}},
        {2, {2, 1, 0, 2, 1, 0}}, {0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Rig rig;
        double speed = c.speed;
        rig.screen("r_a", {{"a", 0, 0, {.create = [speed](Probe& p) { p.speed = speed; }}}});
        rig.world.open_first_screen("r_a");
        std::vector<int> seen;
        for (int i = 0; i < 6; ++i) {
            rig.frames(1);
            seen.push_back(rig.find("o_probe")->frame());
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST(Animation, NeverShowsAFramePastTheLast) {
    // Speeds whose sums fall a hair short of a whole number of frames.
    for (double speed : {1.1, 0.7, 0.3}) {
        const Sprite sprite{"spr_long", 1, 1, 0, 0, 220};
        Entity e("o_long", &sprite);
        e.speed = speed;
        for (int i = 0; i < 20000; ++i) {
            e.animate();
            ASSERT_LT(e.frame(), sprite.frames) << "speed " << speed << ", game frame " << i;
        }
    }
}
