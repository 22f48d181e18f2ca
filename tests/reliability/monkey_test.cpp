// Random play: a seeded monkey drives the game through the driver's own input
// (taps on what is on screen, random taps, drags, long holds, back, ad
// notices, and now and then the right answer typed and checked, so that play
// reaches every screen), and after every frame the game's invariants are
// checked. A failure names the seed and frame; replay with
//   TERKA_MONKEY_SEED=S TERKA_MONKEY_FRAMES=N terka_tests --gtest_filter='Monkey.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "core/catalogue.h"
#include "core/keepers.h"
#include "riddle/keyboard.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// Unset, non-numeric, zero and negative values all fall back to dflt, so seed 0 cannot be asked
// for: TERKA_MONKEY_SEED=0 plays seed 1.
long long env_number(const char* name, long long dflt) {
    const char* e = std::getenv(name);
    return e && std::atoll(e) > 0 ? std::atoll(e) : dflt;
}

// Picks out the entities that check() lets live on from one screen to the next.
bool keeper_type(const std::string& t) {
    return std::any_of(kKeepers.begin(), kKeepers.end(), [&](const KeeperInfo& k) { return k.type == t; });
}

// Runs each frame on the session, then checks every invariant.
class CheckingHost : public DriverHost {
public:
    // Leaves session_ null. start() must run before a frame or any accessor that reaches into the
    // session.
    CheckingHost(const fs::path& data, unsigned seed) : data_(data), seed_(seed) {}

    // Called once at first and again after each quit. The new session opens the same data folder,
    // so it can only know what the run before it saved. The seed, frame count and high values stay
    // in this host across restarts.
    void start() {
        session_ = std::make_unique<HeadlessSession>(game_content(), data_, Os::Android);
        session_->game.start();
        ++starts_;
        // A new run of the app reads its high values back from the files.
        for (int i = 0; i < 3; ++i) {
            // high is a pointer to a GameState member, so one loop reads all three values. On the
            // first start last_high_ is still zero; on later ones it holds what the previous run
            // reached.
            long long now = g().*kKeepers[i].high;
            if (now < last_high_[i]) fail("after a restart " + std::string(kKeepers[i].file) + " came back lower");
            last_high_[i] = now;
        }
        // The old session's entities are gone, so the set has to be retaken from the new world
        // before the next check() compares against it.
        before_ = present();
        check_files();
    }

    // The driver reaches the game through this call, so a script of 40 frames is checked 40 times,
    // not once at its end. The count goes up first, so a failure names the frame just run,
    // counting from 1.
    void run_frame(const Input& in) override {
        session_->run_frame(in);
        ++frames_;
        check();
    }
    std::vector<std::string> take_events() override { return session_->take_events(); }
    const std::vector<DrawnText>& last_texts() const override { return session_->last_texts(); }
    bool screenshot(const std::string& f, std::string& e) override { return session_->screenshot(f, e); }

    Game& game() { return session_->game; }
    GameState& g() { return session_->game.g; }
    World& world() { return session_->game.world; }
    long long frames() const { return frames_; }
    int starts() const { return starts_; }
    const std::set<std::string>& screens() const { return screens_; }
    // The first keeper's last seen value. It is also the greatest seen as long as nothing has
    // failed, since a fall is a failure.
    long long max_high() const { return last_high_[0]; }
    const std::string& failure() const { return failure_; }
    // Keeps the first failure only, as later ones may just follow from it. It does not stop the
    // frame or the script under way; the test's loop sees the text once the current action is
    // over.
    void fail(const std::string& what) {
        if (failure_.empty())
            failure_ = "seed " + std::to_string(seed_) + " frame " + std::to_string(frames_) + " (screen " +
                world().screen() + "): " + what;
    }

private:
    // The addresses serve as identities only. By the time check() looks at them an entity may have
    // been destroyed, so they must be compared and never dereferenced.
    std::set<const Entity*> present() const {
        std::set<const Entity*> s;
        for (const auto& e : session_->game.world.entities()) s.insert(e.get());
        return s;
    }

    // A file may be ahead of the game but never behind it: with 5 in the game, a file holding 6
    // passes and one holding 4 fails.
    void check_files() {
        for (const auto& k : kKeepers) {
            auto c = FileStore::inspect(data_ / k.file, "score", k.key);
            if (c.kind == FileStore::Contents::Kind::Damaged) fail(std::string(k.file) + " is damaged");
            if (g().*k.high > c.value)
                fail(std::string(k.file) + " holds " + std::to_string(c.value) + " but the game has " +
                     std::to_string(g().*k.high));
        }
    }

    // Compares this frame with the one before, so last_high_, screen_ and before_ must each be
    // read before they are overwritten here.
    void check() {
        const GameState& s = g();
        World& w = world();
        screens_.insert(w.screen());
        if (s.isi.size() > 35) fail("isi is " + std::to_string(s.isi.size()) + " characters long");
        // '<' is a key too, but it erases, so it must not turn up in the text itself.
        for (char c : s.isi)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
                fail(std::string("isi holds '") + c + "', which no key types");
        if (s.level < 0 || s.level > 4) fail("level is " + std::to_string(s.level));
        if (s.skor < 0 || s.skor > 129) fail("skor is " + std::to_string(s.skor));
        if (s.high > 129) fail("high is " + std::to_string(s.high));
        // A level's own screen shows the level skor holds: the riddles, the
        // motion, the sums, the padlocks and the crossings. The title, the map
        // and the results show no level of their own.
        if (is_answer_screen(w.screen()) || w.screen() == screen::kGerak) {
            // Asked first, so that level_screen is only given a number that is a level.
            if (!is_level(s.skor))
                fail("skor is " + std::to_string(s.skor) + ", no level, on a level's screen");
            else if (level_screen(static_cast<int>(s.skor)) != w.screen())
                fail("skor is " + std::to_string(s.skor) + ", which is played on " +
                     std::string(level_screen(static_cast<int>(s.skor))));
        }
        // Set when any of the three values differs from the last frame's.
        bool risen = false;
        for (int i = 0; i < 3; ++i) {
            long long now = s.*kKeepers[i].high;
            if (now < last_high_[i]) fail(std::string(kKeepers[i].file) + "'s high value fell");
            risen |= now != last_high_[i];
            last_high_[i] = now;
        }
        // A rise has to be on disk by the end of the frame that made it. The look at every 256th
        // frame finds a file that went bad without a rise, and spares reading three files on each
        // frame.
        if (risen || frames_ % 256 == 0) check_files();
        const double top = w.view_top();
        // How far the view can scroll. A screen of 2000 with a view of 800 allows tops from 0 to
        // 1200; a screen no taller than the view gives 0, so the top must then be exactly 0.
        const double room = std::max(0, w.screen_height() - w.view_height());
        if (top < 0 || top > room) fail("the view top " + std::to_string(top) + " is outside the map");
        // before_ still holds the entities of the previous frame, so whatever the new screen
        // created during this frame is not mistaken for a leftover.
        if (w.screen() != screen_) {
            // Nothing of the old screen is left, with its timers or without.
            for (const auto& e : w.entities())
                if (before_.count(e.get()) && !keeper_type(e->type_name()))
                    fail(e->type_name() + " of " + screen_ + " outlived the change to " + w.screen() +
                         (e->any_timer() ? " with a timer running" : ""));
            screen_ = w.screen();
        }
        // Retaken on every frame, not just on a change, so that entities born in the middle of a
        // screen are known when it ends.
        before_ = present();
    }

    fs::path data_;
    unsigned seed_;
    std::unique_ptr<HeadlessSession> session_;
    std::set<const Entity*> before_;
    std::string screen_ = "r_home";
    std::set<std::string> screens_;
    long long last_high_[3] = {0, 0, 0};
    long long frames_ = 0;
    int starts_ = 0;
    std::string failure_;
};

// Each action is written as script text, then parsed and run by the driver. All chance comes from
// rng_, so adding, dropping or reordering a pick() changes everything a given seed does
// afterwards. Another standard library may also play a seed differently, since the distribution's
// algorithm is not fixed by the language.
class Monkey {
public:
    Monkey(CheckingHost& host, unsigned seed) : host_(host), rng_(seed) {}

    // The bounds are running totals out of 100: 30 taps on entities, 8 on random points, 10 drags,
    // 5 waits, 3 backs, 4 ad notices, 8 of random typing, 5 long holds, and the remaining 27 for
    // play_well().
    void act() {
        int roll = pick(0, 99);
        std::string s;
        if (roll < 30)
            s = tap_entity();
        else if (roll < 38)
            s = "tap " + point() + " " + std::to_string(pick(1, 3)) + "\n";
        else if (roll < 48)
            s = drag();
        else if (roll < 53)
            s = "frames " + std::to_string(pick(1, 40)) + "\n";
        else if (roll < 56)
            s = "back\n";
        else if (roll < 60)
            s = ad();
        else if (roll < 68)
            s = type_random();
        else if (roll < 73)
            s = hold_entity();
        else
            s = play_well();
        // An action with nothing to act on comes back empty. Running one frame instead keeps the
        // frame count moving, which the test's loop needs in order to end.
        if (s.empty()) s = "frames 1\n";
        run(s);
    }

private:
    // Both ends are included.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    World& w() { return host_.world(); }

    // Reaches 20 past each edge, so some taps land off the display.
    std::string point() {
        return std::to_string(pick(-20, kDisplayWidth + 20)) + " " + std::to_string(pick(-20, kDisplayHeight + 20));
    }

    // Entities of the screen whose centre is on the display, by type and number.
    std::vector<std::pair<std::string, int>> visible(const std::string& prefix = "") {
        std::vector<std::pair<std::string, int>> out;
        std::map<std::string, int> nth;
        for (const auto& e : w().entities()) {
            const std::string& t = e->type_name();
            // Counted before the filters below, so the number is the entity's place among all of
            // its type: if the first of three is scrolled away, the second is still number 2.
            int n = ++nth[t];
            // rfind at position 0 tests for a prefix; the empty default matches every type.
            if (!e->sprite() || t.rfind(prefix, 0) != 0) continue;
            Rect a = e->area();
            // Only y is shifted, as the view scrolls up and down: a centre at 900 with the view
            // top at 400 shows at 500.
            double x = a.centre_x(), y = a.centre_y() - w().view_top();
            if (x >= 0 && x < kDisplayWidth && y >= 0 && y < kDisplayHeight) out.emplace_back(t, n);
        }
        return out;
    }

    std::string tap_on(const std::vector<std::pair<std::string, int>>& es, int hold) {
        if (es.empty()) return {};
        const auto& [t, n] = es[pick(0, static_cast<int>(es.size()) - 1)];
        return "tap_entity " + t + " " + std::to_string(hold) + " " + std::to_string(n) + "\n";
    }
    // Nine taps in ten hold for 2; the tenth holds for anything from 1 to 12.
    std::string tap_entity() { return tap_on(visible(), pick(0, 9) == 0 ? pick(1, 12) : 2); }
    std::string hold_entity() { return tap_on(visible(), pick(20, 90)); }

    std::string drag() {
        int x = pick(0, kDisplayWidth - 1), y = pick(0, kDisplayHeight - 1);
        std::string s = "down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        int steps = pick(1, 25), dy = pick(-60, 60), dx = pick(-10, 10);
        // x and y build up from step to step and are not clamped, so a long drag can run off the
        // display: 25 steps of 60 cover 1500.
        for (int i = 0; i < steps; ++i) s += "move " + std::to_string(x += dx) + " " + std::to_string(y += dy) + "\n";
        // Three drags in four pause for 0 to 5 frames before the finger lifts; the others lift
        // straight after the last move.
        if (pick(0, 3)) s += "frames " + std::to_string(pick(0, 5)) + "\n";
        return s + "up\n";
    }

    std::string ad() {
        static const char* kinds[] = {"interstitial_displayed",
                                      "interstitial_cached",
                                      "interstitial_failed 3",
                                      "interstitial_dismissed",
                                      "interstitial_closed",
                                      "interstitial_clicked",
                                      "video_displayed",
                                      "video_cached",
                                      "video_failed 2",
                                      "video_ended",
                                      "video_clicked",
                                      "banner_displayed",
                                      "banner_cached",
                                      "banner_failed 1",
                                      "banner_dismissed",
                                      "banner_clicked",
                                      "banner_removed",
                                      "rewarded_completed 1 10 koin",
                                      "other"};
        // 18 is the last index of kinds, so it must change with the list. The notice is sent
        // whatever the game is doing, expected or not.
        return std::string("ad ") + kinds[pick(0, 18)] + "\n";
    }

    // Keys that are on the display now, as the characters they type.
    std::string typeable() {
        // Every character here must have a key, because key_labelled's result is used without a
        // null check.
        static const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_<";
        std::string out;
        for (char c : all)
            if (Entity* e = w().find(key_labelled(c)->type, 1); e && e->sprite()) {
                Rect a = e->area();
                double y = a.centre_y() - w().view_top();
                if (a.centre_x() >= 0 && a.centre_x() < kDisplayWidth && y >= 0 && y < kDisplayHeight) out += c;
            }
        return out;
    }

    std::string type_random() {
        std::string keys = typeable();
        if (keys.empty()) return {};
        std::string t;
        // Up to 40 keys, more than the 35 characters check() allows in isi, so the limit itself
        // gets tried.
        for (int i = pick(1, 40); i > 0; --i) t += keys[pick(0, static_cast<int>(keys.size()) - 1)];
        return "type " + t + "\n";
    }

    // What a player who knows the answers does: on the map, open the furthest
    // open level in sight; on an answer screen, type the answer and check it.
    std::string play_well() {
        const std::string& screen = w().screen();
        if (screen == "r_home") return tap_on(visible("o_mulai"), 2);
        if (screen == "r_level") {
            std::vector<std::pair<std::string, int>> best;
            long long best_level = 0;
            for (int l = 1; l <= kLevels; ++l) {
                // Level 1 is always open; any other needs high to have reached it.
                if (l > 1 && host_.g().high < l) continue;
                auto v = visible(std::string(level_button_type(l)));
                // visible() matches by prefix, so the exact comparison drops buttons whose longer
                // type name merely begins the same way.
                for (auto& e : v)
                    if (e.first == level_button_type(l) && l >= best_level) {
                        // Levels come in rising order, so a higher one replaces what was found and
                        // a second button of the same level joins it. With high at 4 and buttons 3
                        // and 5 in sight, 3 is kept.
                        if (l > best_level) best.clear();
                        best_level = l;
                        best.push_back(e);
                    }
            }
            // One time in three the map is dragged even with an open level in sight, so play does
            // not stick to one part of it.
            if (best.empty() || pick(0, 2) == 0) return drag();
            return tap_on(best, 2);
        }
        const std::string answer = host_.g().jawaban;
        std::string keys = typeable();
        std::string s;
        // Types only if every character of the answer has its key on the display now.
        if (!answer.empty() && !keys.empty() && answer.find_first_not_of(keys) == std::string::npos) {
            // One '<' for each character already there, so "AB7" is cleared by three; otherwise
            // the answer would be added after the leftovers.
            if (!host_.g().isi.empty() && keys.find('<') != std::string::npos)
                s += "type " + std::string(host_.g().isi.size(), '<') + "\n";
            s += "type " + answer + "\n";
        }
        auto checks = visible("o_cek_");
        auto go_on = visible("o_lanjut");
        auto extra = visible("object162");
        checks.insert(checks.end(), go_on.begin(), go_on.end());
        checks.insert(checks.end(), extra.begin(), extra.end());
        // With no button to press, the typed answer stands alone, or something in sight is held if
        // nothing was typed.
        if (checks.empty()) return s.empty() ? hold_entity() : s;
        return s + tap_on(checks, 2) + "frames " + std::to_string(pick(1, 35)) + "\n";
    }

    void run(const std::string& text) {
        std::vector<Command> commands;
        ScriptError se;
        if (!parse_script(text, commands, se)) {
            host_.fail("the monkey wrote a bad script line: " + se.what);
            return;
        }
        // Built anew for each action, because a restart replaces the game it works on.
        Driver driver(host_.game(), host_, sink_);
        driver.run(commands);  // a tap on something that moved away is not the game's fault
        // Output and events are thrown away after each action so that they do not pile up over a
        // long run.
        sink_.str("");
        host_.take_events();
    }

    CheckingHost& host_;
    std::mt19937 rng_;
    std::ostringstream sink_;
};
}  // namespace

TEST(Monkey, RandomPlayKeepsEveryInvariantOnEveryFrame) {
    const unsigned seed = static_cast<unsigned>(env_number("TERKA_MONKEY_SEED", 1));
    const long long frames = env_number("TERKA_MONKEY_FRAMES", 30000);
    TempDir dir;
    CheckingHost host(dir.path(), seed);
    host.start();
    Monkey monkey(host, seed);
    // Both limits are looked at between actions, so a run can go some frames past the number asked
    // for.
    while (host.frames() < frames && host.failure().empty()) {
        monkey.act();
        if (host.world().quitting()) host.start();  // the player opens the app again
    }
    ASSERT_EQ(host.failure(), "") << "monkey: " << host.failure();
    std::string seen;
    for (const auto& s : host.screens()) seen += " " + s;
    std::printf("monkey: seed %u: %lld frames, %d starts, high %lld, %zu screens:%s\n", seed, host.frames(),
                host.starts(), host.max_high(), host.screens().size(), seen.c_str());
    // A replay cut to very few frames can miss this count although no invariant broke.
    EXPECT_GE(host.screens().size(), 3u) << "the monkey never left the first screens";
}
