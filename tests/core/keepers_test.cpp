// The three keepers and their store files, over whole runs of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "core/keepers.h"
#include "platform/files/file_store.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// One row ties a keeper to its file, its key and two GameState members. The members are held as
// pointers to member, so one test body can write play.g().*f.live and read play.g().*f.high for
// whichever row it is given.
struct StoreFile {
    const char* keeper;
    const char* file;
    const char* key;
    long long GameState::*high;
    long long GameState::*live;
};
const StoreFile kFiles[] = {
    {"o_skor", "xyz.ini", "highscore", &GameState::high, &GameState::skor},
    {"o_skor_point", "point.ini", "highscore_point", &GameState::high_point, &GameState::score_point},
    {"o_skor_salah", "abc.ini", "highscore_salah", &GameState::high_salah, &GameState::salah},
};

// Opens a FileStore of its own on each call, so the answer comes from the folder and not from what
// the running game holds in memory. The default of -1 keeps "nothing stored" apart from a stored
// 0.
long long stored(const TempDir& dir, const StoreFile& f) {
    FileStore files(dir.path());
    return files.read(f.file, "score", f.key, -1);
}

// Sets a live value from inside a Timer handler, as the game's buttons do.
class Raiser : public GameEntity {
public:
    Raiser(Game& game, long long GameState::*live, long long value)
        : GameEntity(game, "o_test_raiser", nullptr), live_(live), value_(value) {}
    // The timer is set to 3 so that it fires well within the five frames the test runs after
    // creating the entity.
    void on_create() override { set_timer(0, 3); }
    void on_timer(int) override {
        // The value is raised and the frame noted in the same handler, so raised_in is the frame
        // the store line has to carry.
        g.*live_ = value_;
        raised_in = world().frame();
    }
    // Stays -1 if the timer never fires, which then matches no logged frame.
    long long raised_in = -1;

private:
    long long GameState::*live_;
    long long value_;
};
}  // namespace

TEST(Keepers, FirstStartCreatesThreeEmptyFilesAndReadsZero) {
    TempDir dir;
    Play play(dir.path());
    auto lines = play.run("frames 30\nlog\n");
    // Making the empty files is not logged as a store, so store lines in these tests stand for
    // saved values.
    EXPECT_TRUE(of_kind(lines, "store").empty());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"abc.ini", "point.ini", "xyz.ini"}));
    for (const auto& f : kFiles) {
        EXPECT_EQ(dir.read(f.file), "") << f.file;
        EXPECT_EQ(play.g().*f.high, 0) << f.file;
    }
}

TEST(Keepers, ExistOnceAndKeepWorkingOnEveryScreen) {
    TempDir dir;
    Play play(dir.path());
    for (const char* name : {"r_test_a", "r_test_b"}) play.world().add_screen({name, kDisplayHeight, {}});
    std::vector<Entity*> first;
    // The addresses are taken before the first screen change. Comparing them later shows that the
    // same objects live on, which a check by name alone would miss.
    for (const auto& f : kFiles) first.push_back(play.world().find(f.keeper));
    // Set once, outside the loop. A keeper made again on some screen would put the run's points
    // back to zero, and the check for 40 after the loop would fail.
    play.g().score_point = 40;
    long long raise = 0;
    // r_test_a comes first and last, so going back to a screen already visited is covered as well.
    for (std::string_view screen : {"r_test_a", "r_level", "r_test_b", "r_soal", "r_test_a"}) {
        SCOPED_TRACE(screen);
        play.g().skor = 5;  // as a level button sets it; no keeper is made again to reset it
        play.world().goto_screen(screen);
        play.run("frames 2\n");
        EXPECT_EQ(play.world().screen(), screen);
        for (size_t i = 0; i < std::size(kFiles); ++i) {
            EXPECT_EQ(play.world().find(kFiles[i].keeper), first[i]) << kFiles[i].keeper;
            // Asking for the second entity of the type and getting null shows that no duplicate
            // was added by the screen change.
            EXPECT_EQ(play.world().find(kFiles[i].keeper, 2), nullptr) << kFiles[i].keeper;
        }
        // Each one's Frame runs here: a rise is stored on this screen.
        play.g().salah = ++raise;
        // raise runs from 1 to 5, so each pass is above the value stored on the screen before and
        // has to cause a new write.
        play.run("frames 1\n");
        EXPECT_EQ(stored(dir, kFiles[2]), raise);
    }
    EXPECT_EQ(play.g().score_point, 40);
    EXPECT_EQ(stored(dir, kFiles[1]), 40);
}

TEST(Keepers, ARiseIsWrittenInTheFrameItHappens) {
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        TempDir dir;
        Play play(dir.path());
        // The log command hands over the lines gathered so far and empties them, so the next run's
        // lines hold nothing from the start.
        play.run("frames 1\nlog\n");
        // The world takes ownership of the entity; the reference is kept to read raised_in after
        // the frames have run.
        auto& raiser =
            static_cast<Raiser&>(play.world().create(std::make_unique<Raiser>(play.session->game, f.live, 9), 0, 0));
        auto lines = play.run("frames 5\nlog\n");
        auto stores = of_kind(lines, "store");
        ASSERT_EQ(stores.size(), 1u);
        // Holds only if the keeper looks at the value after the timer handlers of the same frame.
        // Were it to look before them, the store line would name the next frame.
        EXPECT_EQ(num(stores[0], "frame"), raiser.raised_in);
        EXPECT_EQ(field(stores[0], "file"), f.file);
        EXPECT_EQ(field(stores[0], "section"), "score");
        EXPECT_EQ(field(stores[0], "key"), f.key);
        EXPECT_EQ(num(stores[0], "value"), 9);
        EXPECT_EQ(play.g().*f.high, 9);
        EXPECT_EQ(stored(dir, f), 9);
        // Written by replacing the file: nothing is left beside it.
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(f.file) + ".tmp")));
    }
}

TEST(Keepers, EqualOrLowerNeverWrites) {
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        TempDir dir;
        // The whole text is kept, so the comparison at the end covers the spacing and line ends of
        // the file as well as its number.
        const std::string bytes = std::string("[score]\n") + f.key + " = 12\n";
        dir.write(f.file, bytes);
        Play play(dir.path());
        play.run("frames 1\n");
        ASSERT_EQ(play.g().*f.high, 12);
        // The last 12 is a rise from the -7 before it, yet writes nothing: the live value is
        // compared with the high value, not with what it was a frame earlier.
        for (long long v : {12LL, 11LL, 0LL, -7LL, 12LL}) {
            play.g().*f.live = v;
            auto lines = play.run("frames 3\nlog\n");
            EXPECT_TRUE(of_kind(lines, "store").empty()) << v;
            EXPECT_EQ(play.g().*f.high, 12) << v;
        }
        EXPECT_EQ(dir.read(f.file), bytes);
        // Only a real rise writes, and then once.
        play.g().*f.live = 13;
        // The first of the three frames lifts the high value to 13. In the other two the live
        // value is merely equal, so one store line is expected.
        auto lines = play.run("frames 3\nlog\n");
        EXPECT_EQ(of_kind(lines, "store").size(), 1u);
        EXPECT_EQ(stored(dir, f), 13);
    }
}

TEST(Keepers, AMissingKeyReadsZeroAndTheFirstRiseWritesIt) {
    // In turn: an empty file, the section without a key, a different section, and the right
    // section with a different key.
    for (const char* bytes : {"", "[score]\n", "[lain]\nx=4\n", "[score]\nnilai=4\n"}) {
        SCOPED_TRACE(bytes);
        TempDir dir;
        for (const auto& f : kFiles) dir.write(f.file, bytes);
        Play play(dir.path());
        play.run("frames 2\n");
        for (const auto& f : kFiles) EXPECT_EQ(play.g().*f.high, 0) << f.file;
        // Reading a default must not write it back, so the bytes are still as they were before the
        // first rise.
        for (const auto& f : kFiles) EXPECT_EQ(dir.read(f.file), bytes) << f.file;
        for (const auto& f : kFiles) play.g().*f.live = 1;
        play.run("frames 1\n");
        for (const auto& f : kFiles) EXPECT_EQ(stored(dir, f), 1) << f.file;
    }
}

TEST(Keepers, ARestartReadsTheHighValuesBackAndStartsTheRunAtZero) {
    TempDir dir;
    {
        // The inner scope ends the first game before a second one opens the same folder, so values
        // can pass between them through the files alone.
        Play play(dir.path());
        play.g().skor = 37;
        play.g().score_point = 120;
        play.g().salah = 6;
        play.run("frames 1\n");
        play.g().score_point = -4;  // points going down later change nothing stored
        play.run("frames 1\n");
    }
    Play again(dir.path());
    auto lines = again.run("frames 1\nstate\n");
    EXPECT_EQ(num(lines[0], "high"), 37);
    EXPECT_EQ(num(lines[0], "high_point"), 120);
    EXPECT_EQ(num(lines[0], "high_salah"), 6);
    EXPECT_EQ(num(lines[0], "skor"), 0);
    EXPECT_EQ(num(lines[0], "score_point"), 0);
    EXPECT_EQ(num(lines[0], "salah"), 0);
}

namespace {
constexpr const char* kToldText = "Progres tidak bisa disimpan";

// Collects the texts and checks on the way that each message is non-blocking, so a test that
// merely counts messages makes that check too.
std::vector<std::string> messages(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& m : of_kind(lines, "message")) {
        EXPECT_EQ(field(m, "blocking"), "false") << "the player is told without being stopped";
        out.push_back(field(m, "text"));
    }
    return out;
}
}  // namespace

TEST(Keepers, AFailedSaveIsToldOnceAndPlayGoesOn) {
    // What stands in a store file's place so that its write cannot land.
    const struct {
        const char* name;
        std::vector<size_t> blocked;  // of kFiles
    } rows[] = {
        {"progress file is a folder", {0}},
        {"points file is a folder", {1}},
        {"all three are folders", {0, 1, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // A folder takes the file's name, so no file can be put there. The entry inside keeps it
        // from being empty, so a plain remove cannot clear the way either.
        for (size_t i : row.blocked) fs::create_directories(dir.path() / kFiles[i].file / "isi");
        Play play(dir.path());
        play.run("frames 2\nlog\n");
        std::vector<std::string> told;
        // Every file rises twice, in frames of their own.
        for (long long v : {3LL, 4LL}) {
            for (const auto& f : kFiles) {
                play.g().*f.live = v;
                auto lines = play.run("frames 1\nlog\n");
                auto stores = of_kind(lines, "store");
                ASSERT_EQ(stores.size(), 1u) << f.file;
                // f refers to an element of kFiles itself, so the pointer difference is its index,
                // the same number the blocked lists use.
                const bool blocked =
                    std::count(row.blocked.begin(), row.blocked.end(), static_cast<size_t>(&f - kFiles)) > 0;
                EXPECT_EQ(field(stores[0], "ok"), blocked ? "false" : "true") << f.file;
                EXPECT_EQ(stored(dir, f), blocked ? -1 : v) << f.file;
                for (const auto& m : messages(lines)) told.push_back(m);
            }
        }
        // One message for the whole run, even in the last row, where six saves fail across three
        // files.
        EXPECT_EQ(told, std::vector<std::string>{kToldText});
        // Play goes on, with the values raised in memory.
        auto lines = play.run("frames 10\nstate\n");
        // 2 frames at the start, 6 with a rise each and 10 here make 18, so no frame was held up
        // by the message.
        EXPECT_EQ(num(lines.back(), "frame"), 2 + 6 + 10);
        // The high value goes up in memory even when the write fails. That is also why a blocked
        // file gives one store line per rise and not one in each later frame.
        for (const auto& f : kFiles) EXPECT_EQ(play.g().*f.high, 4) << f.file;
    }
}

TEST(Keepers, SavesThatLandTellNothing) {
    TempDir dir;
    Play play(dir.path());
    for (long long v = 1; v <= 5; ++v) {
        for (const auto& f : kFiles) play.g().*f.live = v;
        auto lines = play.run("frames 1\nlog\n");
        auto stores = of_kind(lines, "store");
        ASSERT_EQ(stores.size(), 3u);
        for (const auto& s : stores) EXPECT_EQ(field(s, "ok"), "true");
        EXPECT_TRUE(messages(lines).empty());
    }
}

namespace {
// A store that says its writes landed, and learns later that they were lost,
// as the browser's does when its copy to lasting storage fails.
class LosingStore : public Store {
public:
    // Holds a reference, so the inner store must outlive this one.
    explicit LosingStore(Store& inner) : inner_(inner) {}
    bool exists(std::string_view f) override { return inner_.exists(f); }
    void create_empty(std::string_view f) override { inner_.create_empty(f); }
    long long read(std::string_view f, std::string_view s, std::string_view k, long long d) override {
        return inner_.read(f, s, k, d);
    }
    bool write(std::string_view f, std::string_view s, std::string_view k, long long v) override {
        // Counted before the call is passed on, so the number is of attempts, whatever the inner
        // store answers.
        ++writes;
        return inner_.write(f, s, k, v);
    }
    bool lost_writes() override { return lost; }
    bool lost = false;
    int writes = 0;

private:
    Store& inner_;
};

// Members are built in the order they stand, after the base: losing wraps the base's files, the
// platform refers to losing, and the game is built on that platform. Moving one up would use an
// object not yet built.
struct LosingRig : RecordingServices {
    LosingStore losing{files};
    Platform losing_platform{platform.renderer, platform.sound, platform.messages, platform.links, losing,
                             platform.ads,      Os::Desktop};
    Game game{losing_platform, game_content()};
    // Steps the world directly with no input, without the script driver, and takes what was
    // recorded, so each call returns the lines of its own frames.
    std::vector<std::string> frames(int n) {
        for (int i = 0; i < n; ++i) game.world.step(Input{});
        return recorder.take();
    }
};
}  // namespace

TEST(Keepers, AWriteLostLaterIsToldOnceEvenWithoutARise) {
    LosingRig rig;
    rig.game.start();
    rig.game.g.skor = 2;
    EXPECT_TRUE(messages(rig.frames(3)).empty());
    ASSERT_EQ(rig.losing.writes, 1);
    // The loss is learnt while nothing rises: it is told in the next frame.
    rig.losing.lost = true;
    EXPECT_EQ(messages(rig.frames(1)), std::vector<std::string>{kToldText});
    // Told once: neither the loss still standing nor later rises tell again.
    rig.game.g.skor = 3;
    rig.game.g.score_point = 5;
    EXPECT_TRUE(messages(rig.frames(30)).empty());
    // One write for skor 2, one for skor 3 and one for score_point 5: saving is still tried while
    // the loss stands.
    EXPECT_EQ(rig.losing.writes, 3);
}
