// The frame passes by the handlers a type leaves to the empty default: the
// same handlers run in the same order as when every entity is called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/files/file_store.h"
#include "platform/headless/recorder.h"
#include "support.h"

using testing_support::RecordingServices;

namespace {

constexpr Sprite kBox{"spr_box", 100, 100, 0, 0, 1};

using Log = std::vector<std::string>;

// Has no handlers of its own.
class Quiet : public Entity {
public:
    Quiet() : Entity("o_quiet", &kBox) {}
};

// Hears the pointer held and the frame.
class Listener : public Entity {
public:
    Listener(Log& log, std::string name) : Entity("o_listener", &kBox), log_(log), name_(std::move(name)) {}
    void on_hold_anywhere() override { log_.push_back(name_ + ".hold"); }
    void on_frame() override {
        log_.push_back(name_ + ".frame");
        if (spawn && world().frame() == 2) {
            spawn = false;
            world().create(make_entity<Listener>(log_, name_ + "+"), 0, 0);
        }
    }
    bool spawn = false;

protected:
    Log& log_;
    std::string name_;
};

// Inherits the hold handler; adds a press handler declared private.
class Heir : public Listener {
public:
    using Listener::Listener;

private:
    void on_press() override { log_.push_back(name_ + ".press"); }
};

struct Rig : RecordingServices {
    World world{platform};
    Log log;

    // r_a: quiet, a, quiet, b (an heir), quiet; r_b: c.
    Rig() {
        ScreenDef a{"r_a", kDisplayHeight, {}};
        a.placements.push_back({[] { return make_entity<Quiet>(); }, 0, 0});
        a.placements.push_back({[this] { return make_entity<Listener>(log, "a"); }, 0, 0});
        a.placements.push_back({[] { return make_entity<Quiet>(); }, 0, 0});
        a.placements.push_back({[this] { return make_entity<Heir>(log, "b"); }, 0, 0});
        a.placements.push_back({[] { return make_entity<Quiet>(); }, 0, 0});
        world.add_screen(std::move(a));
        ScreenDef b{"r_b", kDisplayHeight, {}};
        b.placements.push_back({[this] { return make_entity<Listener>(log, "c"); }, 0, 0});
        world.add_screen(std::move(b));
        world.open_first_screen("r_a");
    }
};

}  // namespace

TEST(HandlerSkip, TheTypeTellsWhichHandlersItHas) {
    struct Row {
        const char* type;
        unsigned bits, expected;
    };
    const unsigned listed =
        kOnTimer | kOnPress | kOnRelease | kOnHoldAnywhere | kOnReleaseAnywhere | kOnBack | kOnAd | kOnFrame;
    const Row rows[] = {
        {"none of its own", handlers_of<Quiet>() & listed, 0},
        {"its own two", handlers_of<Listener>() & listed, kOnHoldAnywhere | kOnFrame},
        {"inherited, and one out of reach", handlers_of<Heir>() & listed, kOnHoldAnywhere | kOnFrame | kOnPress},
    };
    for (const Row& r : rows) EXPECT_EQ(r.bits, r.expected) << r.type;
    // Made some other way, an entity is called for everything.
    EXPECT_EQ(std::make_unique<Quiet>()->handlers() & listed, listed);
}

TEST(HandlerSkip, HandlersRunInTheWalkOrderAndNewcomersJoinTheNextPhase) {
    Rig rig;
    static_cast<Listener*>(rig.world.find("o_listener"))->spawn = true;
    rig.world.step({true, 50, 50, false});  // frame 1: press on all five, then hold
    rig.world.step({true, 50, 50, false});  // frame 2: a makes a+ in its Frame
    rig.world.step({true, 50, 50, false});  // frame 3: a+ walked with the rest
    EXPECT_EQ(rig.log,
              (Log{"b.press", "a.hold", "b.hold", "a.frame", "b.frame",  // 1
                   "a.hold", "b.hold", "a.frame", "b.frame",  // 2
                   "a.hold", "b.hold", "a+.hold", "a.frame", "b.frame", "a+.frame"}));
}

// A change asked for between frames takes effect after the first entity's
// turn in the first phase that calls anyone, even one with nothing to do:
// no later entity of the old screen hears that phase.
TEST(HandlerSkip, AChangeWaitingAtTheFrameStartIsTakenAtTheFirstEntity) {
    Rig rig;
    rig.world.step({});
    rig.log.clear();
    rig.world.goto_screen("r_b");
    rig.world.step({true, 300, 600, false});  // held over nothing: the hold phase is the first to call
    EXPECT_EQ(rig.world.screen(), "r_b");
    EXPECT_EQ(rig.log, (Log{"c.frame"}));
}
