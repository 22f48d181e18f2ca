// The scripted driver: its commands, its output lines and its errors, in
// process on test-only screens and through the terka executable.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/game.h"
#include "driver/json.h"
#include "driver/script.h"
#include "support.h"

using namespace testing_support;

namespace {
// 40 by 40 with its origin in the middle, so a target at 100, 200 covers 80 to 120 across and 180
// to 220 down, the edges the entities test expects.
constexpr Sprite kTarget{"spr_test_target", 40, 40, 20, 20, 2};

// Counts what reaches it.
class Target : public GameEntity {
public:
    explicit Target(Game& game) : GameEntity(game, "o_test_target", &kTarget) {}
    void on_press() override { ++presses; }
    void on_release() override { ++releases; }
    // Counts frames with the pointer down wherever it is, unlike on_press, which needs a hit. A
    // tap away from the target can therefore measure how long the pointer was held.
    void on_hold_anywhere() override { ++held; }
    void on_ad(const AdNotice& n) override { notices.push_back(n); }
    int presses = 0, releases = 0, held = 0;
    std::vector<AdNotice> notices;
};

// A game moved to a test-only screen holding two targets, one parked.
struct OnTestScreen {
    // Uses dir, so dir has to stay declared above play; it is then also destroyed after it.
    OnTestScreen() : play(dir.path()) {
        ScreenDef def{"r_test_driver", kDisplayHeight, {}};
        put<Target>(play.session->game, def, 100, 200);
        // At x 1000 this one lies outside the display: it can be listed and asked for by number,
        // but not tapped.
        put<Target>(play.session->game, def, 1000, 200);
        // The definition is moved away here, so both targets have to be put into it before.
        play.world().add_screen(std::move(def));
        play.world().goto_screen("r_test_driver");
        // Lets the screen change take place and empties the log, so a test starts on r_test_driver
        // with no earlier lines waiting.
        play.run("frames 1\nlog\n");
    }
    // Numbers start at 1, as in tap_entity. The cast holds because Target is the type these tests
    // create under that name.
    Target& target(int nth = 1) { return static_cast<Target&>(*play.world().find("o_test_target", nth)); }
    TempDir dir;
    Play play;
};

// Parses one line and fails the test if it is refused. An empty Command is returned then, so the
// caller's checks go on without reading past an empty list.
Command parsed(const std::string& line) {
    std::vector<Command> cs;
    ScriptError e;
    EXPECT_TRUE(parse_script(line + "\n", cs, e)) << line << ": " << e.what;
    return cs.empty() ? Command{} : cs[0];
}

struct Outcome {
    // Stays -1 unless the program ended by itself, so a crash by signal cannot pass for an exit
    // code.
    int status = -1;
    std::string out, err;
};

// Runs terka headless on a fresh data folder with the script on standard input.
Outcome terka(const TempDir& dir, const std::string& script, const std::string& args = "--script -") {
    dir.write("script.txt", script);
    // Paths go to the shell in single quotes, so spaces in them do no harm. The data folder is
    // named but not created here: the program has to make it.
    std::string cmd = std::string("'") + TERKA_BINARY + "' --headless --data-dir '" + (dir.path() / "data").string() +
        "' " + args + " <'" + (dir.path() / "script.txt").string() + "' >'" + (dir.path() / "out.txt").string() +
        "' 2>'" + (dir.path() / "err.txt").string() + "'";
    // std::system returns a wait status, not the exit code, so it has to be taken apart with the
    // WIFEXITED and WEXITSTATUS macros.
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.txt"), dir.read("err.txt")};
}
}  // namespace

TEST(Script, EveryCommandParses) {
    const struct {
        const char* line;
        const char* name;
        double x, y;
        // Commands that take no such value keep the defaults: a hold of 2 frames, the first entity
        // and a count of 0. For tap_entity the hold comes before the number, so "1 3" is one frame
        // on the third entity.
        long long hold, nth, count;
    } rows[] = {
        {"frames 10", "frames", 0, 0, 2, 1, 10},
        {"frames 0", "frames", 0, 0, 2, 1, 0},
        {"down 12.5 700", "down", 12.5, 700, 2, 1, 0},
        {"move -3 4", "move", -3, 4, 2, 1, 0},
        {"up", "up", 0, 0, 2, 1, 0},
        {"tap 10 20", "tap", 10, 20, 2, 1, 0},
        {"tap 10 20 30", "tap", 10, 20, 30, 1, 0},
        {"tap_entity o_mulai", "tap_entity", 0, 0, 2, 1, 0},
        {"tap_entity o_key_A 5", "tap_entity", 0, 0, 5, 1, 0},
        {"tap_entity o_key_A 1 3", "tap_entity", 0, 0, 1, 3, 0},
        {"type RUMAH_SAKIT<09", "type", 0, 0, 2, 1, 0},
        {"back", "back", 0, 0, 2, 1, 0},
        {"state", "state", 0, 0, 2, 1, 0},
        {"entities", "entities", 0, 0, 2, 1, 0},
        {"entities o_skor", "entities", 0, 0, 2, 1, 0},
        {"texts", "texts", 0, 0, 2, 1, 0},
        {"log", "log", 0, 0, 2, 1, 0},
        {"screenshot shot.png", "screenshot", 0, 0, 2, 1, 0},
        {"quit", "quit", 0, 0, 2, 1, 0},
        {"  state  ", "state", 0, 0, 2, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        Command c = parsed(r.line);
        EXPECT_EQ(c.name, r.name);
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
        EXPECT_EQ(c.hold, r.hold);
        EXPECT_EQ(c.nth, r.nth);
        EXPECT_EQ(c.count, r.count);
    }
    // Every ad kind, with the values of those that carry some.
    const char* kinds[] = {"interstitial_displayed",
                           "interstitial_cached",
                           "interstitial_failed",
                           "interstitial_dismissed",
                           "interstitial_closed",
                           "interstitial_clicked",
                           "video_displayed",
                           "video_cached",
                           "video_failed",
                           "video_ended",
                           "video_clicked",
                           "banner_displayed",
                           "banner_cached",
                           "banner_failed",
                           "banner_dismissed",
                           "banner_clicked",
                           "banner_removed",
                           "rewarded_completed",
                           "other"};
    // Each name goes through the parser to a kind and back to a name, so two kinds mixed up on
    // either side would show.
    for (const char* k : kinds) EXPECT_STREQ(ad_kind_name(parsed(std::string("ad ") + k).notice.kind), k);
    EXPECT_EQ(parsed("ad banner_failed 3").notice.code, 3);
    EXPECT_EQ(parsed("ad video_failed -1").notice.code, -1);
    Command r = parsed("ad rewarded_completed 1 10 koin");
    EXPECT_EQ(r.notice.rewarded, 1);
    EXPECT_EQ(r.notice.amount, 10);
    EXPECT_EQ(r.notice.currency, "koin");
    // Blank lines and comments are skipped, but counted.
    std::vector<Command> cs;
    ScriptError e;
    // The fourth line ends in a carriage return and newline, which must not become part of the
    // command.
    ASSERT_TRUE(parse_script("\n# a note\n   \nstate\r\n", cs, e));
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0].line, 4);
}

TEST(Script, BadLinesNameTheirNumberAndWhatIsWrong) {
    const struct {
        const char* line;
        const char* what;
    } rows[] = {
        {"down 1", "usage: down X Y"},
        {"move a b", "X and Y must be numbers"},
        {"tap 1 2 0", "H must be a whole number of frames, 1 or more"},
        {"tap_entity", "usage: tap_entity TYPE [H] [N]"},
        {"tap_entity o_key_A 1 0", "N must be a whole number, 1 or more"},
        {"tap_entity o_key_A 1 2 3", "usage: tap_entity TYPE [H] [N]"},
        {"type", "usage: type TEXT"},
        {"type A B", "usage: type TEXT"},
        {"type A-B", "no key types '-'"},
        {"ad", "usage: ad KIND [CODE]"},
        {"ad banner_cached 3", "ad banner_cached takes no values"},
        {"ad rewarded_completed 1 2", "usage: ad rewarded_completed [FLAG AMOUNT CURRENCY]"},
        {"ad rewarded_completed x 2 koin", "FLAG and AMOUNT must be whole numbers"},
        {"entities o_a o_b", "usage: entities [TYPE]"},
        {"screenshot", "usage: screenshot FILE"},
        {"back now", "usage: back"},
        {"frames 1.5", "frames needs a whole number of frames, not '1.5'"},
        {"Frames 1", "unknown command 'Frames'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        std::vector<Command> cs;
        ScriptError e;
        // The bad line stands fourth, after a command, an empty line and a comment, so the number
        // shows that skipped lines are counted. The good line after it must not hide the error.
        EXPECT_FALSE(parse_script(std::string("frames 1\n\n# x\n") + r.line + "\nstate\n", cs, e));
        EXPECT_EQ(e.line, 4);
        EXPECT_EQ(e.what, r.what);
    }
}

TEST(Driver, EachCommandRunsItsFramesAndReachesTheGame) {
    const struct {
        const char* line;
        long long frames;
    } rows[] = {
        {"frames 7", 7},
        {"frames 0", 0},
        {"down 100 200", 1},
        {"move 1 1", 1},
        {"up", 1},
        {"tap 100 200", 3},
        {"tap 100 200 6", 7},
        {"tap_entity o_test_target", 3},
        {"tap_entity o_test_target 4", 5},
        {"back", 1},
        {"ad other", 1},
        {"state", 0},
        {"entities", 0},
        {"texts", 0},
        {"log", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        // A new game for each row, so a pointer left down by "down" does not reach the next
        // command.
        OnTestScreen s;
        // Read after the set-up has run its own frames, so the difference is the command's alone.
        // A tap of H frames costs H + 1, the last one for the release: 3 by default, 7 for a hold
        // of 6. Commands that only report cost none.
        long long before = s.play.world().frame();
        s.play.run(std::string(r.line) + "\n");
        EXPECT_EQ(s.play.world().frame() - before, r.frames);
    }
    // The pointer is down for H frames of a tap: every frame held reaches
    // the hold handlers.
    OnTestScreen s;
    // 300, 600 is away from both targets, so this tap adds to held and leaves presses at 0 for the
    // check further down.
    s.play.run("tap 300 600 7\n");
    EXPECT_EQ(s.target().held, 7);
    // tap_entity hits the centre of the target's area; ad delivers its values.
    s.play.run("tap_entity o_test_target\nad interstitial_failed 42\nad rewarded_completed 1 5 koin\n");
    // One press and one release in total: the tap by name reached the target, and the earlier tap
    // beside it did not.
    EXPECT_EQ(s.target().presses, 1);
    EXPECT_EQ(s.target().releases, 1);
    // Checked with ASSERT because the lines below index into the list. The notices are kept in the
    // order the script gave them.
    ASSERT_EQ(s.target().notices.size(), 2u);
    EXPECT_EQ(s.target().notices[0].kind, AdKind::InterstitialFailed);
    EXPECT_EQ(s.target().notices[0].code, 42);
    EXPECT_EQ(s.target().notices[1].amount, 5);
    EXPECT_EQ(s.target().notices[1].currency, "koin");
}

TEST(Driver, StateEntityAndTextsLinesCarryTheContractsFields) {
    OnTestScreen s;
    s.play.g().isi = "AB";
    s.play.world().switch_off("o_test_target");
    // at(0) throws if nothing was printed, which fails the test instead of reading past the end.
    const std::string state = s.play.run("state\n").at(0);
    for (const char* key : {"frame", "screen", "skor", "high", "level", "klik", "isi", "jawaban", "score_point",
                            "high_point", "salah", "high_salah", "view_top", "view_height", "screen_height"})
        EXPECT_NE(field(state, key), "<missing>") << key;
    EXPECT_EQ(field(state, "kind"), "state");
    EXPECT_EQ(field(state, "screen"), "r_test_driver");
    EXPECT_EQ(field(state, "isi"), "AB");
    EXPECT_EQ(num(state, "view_height"), kDisplayHeight);

    // Every entity of the screen and every keeper; or the type asked for only.
    std::multiset<std::string> types;
    for (const auto& l : s.play.run("entities\n")) {
        EXPECT_EQ(field(l, "kind"), "entity");
        types.insert(field(l, "type"));
    }
    // The screen's definition holds just the two targets; the keepers are listed because they live
    // on every screen.
    EXPECT_EQ(types,
              (std::multiset<std::string>{"o_skor", "o_skor_point", "o_skor_salah", "o_test_target", "o_test_target"}));
    auto targets = s.play.run("entities o_test_target\n");
    ASSERT_EQ(targets.size(), 2u);
    for (const char* key :
         {"x", "y", "frame", "speed", "xscale", "yscale", "enabled", "left", "top", "right", "bottom"})
        EXPECT_NE(field(targets[0], key), "<missing>") << key;
    EXPECT_EQ(field(targets[0], "enabled"), "false");
    // The edges are the position less the sprite's origin and then its size added: 100 - 20 = 80
    // on the left, 80 + 40 = 120 on the right.
    EXPECT_EQ(num(targets[0], "left"), 80);
    EXPECT_EQ(num(targets[0], "top"), 180);
    EXPECT_EQ(num(targets[0], "right"), 120);
    EXPECT_EQ(num(targets[0], "bottom"), 220);
    // The parked target is listed too: being outside the display does not keep an entity out of
    // the output.
    EXPECT_EQ(num(targets[1], "x"), 1000);

    const std::string texts = s.play.run("texts\n").at(0);
    EXPECT_EQ(field(texts, "kind"), "texts");
    EXPECT_NE(texts.find("\"items\":[]"), std::string::npos) << texts;
    // One line for two state commands: the one after quit is not run.
    EXPECT_EQ(s.play.run("state\nquit\nstate\n").size(), 1u) << "quit ends the run";
}

TEST(Driver, TapEntityErrors) {
    const struct {
        const char* line;
        const char* error;
    } rows[] = {
        {"tap_entity o_tidak_ada", "script line 2: no entity o_tidak_ada on r_test_driver"},
        {"tap_entity o_test_target 2 3", "script line 2: no entity o_test_target number 3 on r_test_driver"},
        {"tap_entity o_test_target 2 2", "script line 2: o_test_target is outside the display (centre 1000, 200)"},
        {"type A", "script line 2: no entity o_key_A on r_test_driver"},
        {"screenshot shot.png", "script line 2: screenshot needs the window (run without --headless)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        OnTestScreen s;
        EXPECT_EQ(s.play.run_error(std::string("frames 1\n") + r.line + "\nframes 50\n"), r.error);
        // target() is the one on the display. It must not be pressed in place of a missing or
        // parked one that the script asked for.
        EXPECT_EQ(s.target().presses, 0);
    }
}

TEST(Terka, PlaysAScriptFromStandardInput) {
    TempDir dir;
    Outcome o = terka(dir, "frames 10\nstate\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The first newline is also the last character, so exactly one line was printed.
    ASSERT_EQ(o.out.find('\n'), o.out.size() - 1) << o.out;
    EXPECT_EQ(field(o.out, "kind"), "state");
    EXPECT_EQ(field(o.out, "screen"), "r_home");
    EXPECT_EQ(num(o.out, "frame"), 10);
    // The files are looked for under data, the folder given on the command line, which did not
    // exist before the program ran.
    for (const char* f : {"xyz.ini", "point.ini", "abc.ini"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / f)) << f;
}

// The state line names the system the game believes it runs on, as --os gave it.
TEST(Terka, StateLineNamesTheSystem) {
    for (const char* os : {"desktop", "android", "ios"}) {
        TempDir dir;
        Outcome o = terka(dir, "state\n", std::string("--os ") + os + " --script -");
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(field(o.out, "os"), os);
    }
    TempDir dir;
    // The helper's default arguments name no system, so this is the value the program picks by
    // itself.
    EXPECT_EQ(field(terka(dir, "state\n").out, "os"), "desktop") << "without --os";
}

TEST(Terka, WithoutAScriptRunsNothing) {
    TempDir dir;
    Outcome o = terka(dir, "", "");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
}

TEST(Terka, AFailingLineStopsAfterWhatWasPrinted) {
    TempDir dir;
    Outcome o = terka(dir, "frames 3\nstate\ntap_entity o_tidak_ada\nstate\n");
    // The failing script ends with status 2, the error goes to standard error with the program's
    // name in front, and the state line printed before it stays on standard output.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "terka: script line 3: no entity o_tidak_ada on r_home\n");
    // A single line: the state command after the failing one has printed nothing.
    ASSERT_EQ(o.out.find('\n'), o.out.size() - 1) << o.out;
    EXPECT_EQ(num(o.out, "frame"), 3);
}

TEST(Script, NulAndOversizeTextsAreRefusedNamingTheLine) {
    // A whole script of short lines, one byte past the limit and at it.
    std::string over;
    while (over.size() <= kMaxScriptBytes) over += "state\n";
    std::string at_limit = "frames 1\n# ";
    // The text so far is 11 bytes and the closing newline takes one more, so 1048564 letters fill
    // it to exactly 1048576. They sit in a comment, so the script stays a valid one.
    at_limit += std::string(kMaxScriptBytes - at_limit.size() - 1, 'x') + "\n";
    ASSERT_EQ(at_limit.size(), kMaxScriptBytes);
    const struct {
        const char* name;
        // The rows with a NUL give their length explicitly, since a string made from a plain
        // literal would end at the first NUL and the byte under test would be lost.
        std::string text;
        int line;  // 0: the script is taken
        const char* what;
    } rows[] = {
        {"NUL inside a command", std::string("frames 1\nsta\0te\n", 16), 2, "a NUL byte in the script"},
        {"NUL inside a comment", std::string("frames 1\n\n# a\0b\nstate\n", 22), 3, "a NUL byte in the script"},
        {"NUL after the last line", std::string("state\nstate\0", 12), 2, "a NUL byte in the script"},
        {"over the limit", over, static_cast<int>(kMaxScriptBytes / 6) + 1,
         "the script is longer than 1048576 bytes (1 MiB); split it"},
        {"at the limit", at_limit, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Command> cs;
        ScriptError e;
        EXPECT_EQ(parse_script(r.text, cs, e), r.line == 0) << e.what;
        EXPECT_EQ(e.line, r.line);
        EXPECT_EQ(e.what, r.what);
        if (r.line) {
            // In the first three rows good lines stand before the bad byte. They are dropped as
            // well, so a refused script is not run in part.
            EXPECT_TRUE(cs.empty()) << "a refused script runs no line";
        }
    }
}

TEST(Script, ErrorsQuoteTheBadInputShortAndWithControlsEscaped) {
    // Exactly the length that is still quoted whole; one character more is cut back to these 80
    // and gets the dots.
    const std::string eighty(80, 'A');
    // One literal is split in two after its \x9b: a hex escape takes in all hex digits that
    // follow, so the "31" would otherwise become part of the byte.
    const struct {
        std::string line;
        std::string what;
    } rows[] = {
        // A terminal's escape sequence and the other control bytes.
        {"frames \x1b[2J\x1b]0;owned\x07", "frames needs a whole number of frames, not '\\x1B[2J\\x1B]0;owned\\x07'"},
        {"ad \x7f\x01", "unknown ad kind '\\x7F\\x01'"},
        // C1 controls (8-bit CSI) and bytes that are no UTF-8 are shown byte by byte.
        {"ad x\xc2\x9b"
         "31m",
         "unknown ad kind 'x\\xC2\\x9B31m'"},
        {"type \xc3", "no key types '\\xC3'"},
        // Readable UTF-8 is kept as it is.
        {"ad kucing\xf0\x9f\x90\xb1", "unknown ad kind 'kucing\xf0\x9f\x90\xb1'"},
        // A long token: 80 characters, then "...".
        {eighty, "unknown command '" + eighty + "'"},
        {eighty + "B", "unknown command '" + eighty + "...'"},
        {"frames " + std::string(100000, '9') + "x",
         "frames needs a whole number of frames, not '" + std::string(80, '9') + "...'"},
    };
    for (const auto& r : rows) {
        // The trace is cut to 40 characters because one row is over 100000 long and would flood
        // the output of a failure.
        SCOPED_TRACE(r.line.substr(0, 40));
        std::vector<Command> cs;
        ScriptError e;
        EXPECT_FALSE(parse_script("state\n" + r.line + "\n", cs, e));
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.what, r.what);
    }
}

TEST(Script, CountsStopAtTheDocumentedLimit) {
    // 999999999 is the largest number taken, and each refused line below is one above it. The
    // scripts are parsed but not run, so the huge counts cost no time.
    EXPECT_EQ(parsed("frames 999999999").count, 999999999);
    EXPECT_EQ(parsed("tap 1 1 999999999").hold, 999999999);
    for (const char* line : {"frames 1000000000", "tap 1 1 1000000000", "tap_entity o_mulai 1 1000000000"}) {
        std::vector<Command> cs;
        ScriptError e;
        EXPECT_FALSE(parse_script(std::string(line) + "\n", cs, e)) << line;
    }
}

TEST(Driver, AnEntityWithoutASpriteIsNamedSo) {
    OnTestScreen s;
    // The keepers are on every screen, and draw no sprite.
    EXPECT_EQ(s.play.run_error("tap_entity o_skor\n"), "script line 1: o_skor on r_test_driver has no sprite to tap");
    // Giving the number outright leads to the same message: the entity is found, and what it lacks
    // is a sprite.
    EXPECT_EQ(s.play.run_error("tap_entity o_skor 2 1\n"),
              "script line 1: o_skor on r_test_driver has no sprite to tap");
    // Errors raised while a script runs escape control bytes as the parser's do. All three scripts
    // go to the same game, so an error does not end it, and each script counts its lines from 1.
    EXPECT_EQ(s.play.run_error("tap_entity o_\x1b[1m\n"), "script line 1: no entity o_\\x1B[1m on r_test_driver");
}

TEST(Driver, WholeNumbersPrintExactlyAtAnySize) {
    const struct {
        double v;
        const char* printed;
    } rows[] = {
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {-0.0, "0"},
        {2.5, "2.5"},
    };
    // Whole numbers are printed without an exponent, even 1e20, which is beyond a long long, and
    // negative zero loses its sign.
    for (const auto& r : rows) EXPECT_EQ(JsonLine::number(r.v), r.printed) << r.printed;

    // Stored values are long long: the largest reads and prints whole, and a
    // value no double holds is written and printed as itself.
    TempDir dir;
    dir.write("xyz.ini", "[score]\nhighscore=9223372036854775807\n");
    Play play(dir.path());
    play.run("frames 1\nlog\n");
    // A double would round this to 9007199254740992, so a last digit of 2 in the output would show
    // that the value had passed through one.
    play.g().score_point = 9007199254740993;  // 2^53 + 1
    auto lines = play.run("frames 1\nstate\nlog\n");
    const std::string state = of_kind(lines, "state").at(0);
    EXPECT_EQ(field(state, "high"), "9223372036854775807");
    EXPECT_EQ(field(state, "score_point"), "9007199254740993");
    std::vector<std::string> values;
    for (const auto& l : of_kind(lines, "store")) values.push_back(field(l, "value"));
    // One store line, for the points. The high value read from xyz.ini is already the largest a
    // long long can hold, so skor cannot rise above it.
    EXPECT_EQ(values, std::vector<std::string>{"9007199254740993"});
}

TEST(Driver, AScreenshotIntoTheStoreFolderIsRefused) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    dir.write("data/xyz.ini", "[score]\nhighscore=12\n");
    // The game's folder is data itself and not its parent, so files directly under dir count as
    // outside the store.
    Play play(data);
    // Three ways to reach the store under another name. The two symbolic links lead into the
    // folder once resolved. The hard link does not: its path stays outside, so it has to be
    // recognised as the same file.
    fs::create_directory_symlink(data, dir.path() / "folder_link");
    fs::create_symlink(data / "xyz.ini", dir.path() / "file_link.png");
    fs::create_hard_link(data / "xyz.ini", dir.path() / "hard_link.png");
    // A check that compared the start of the path as plain text would take data-old for data.
    fs::create_directories(dir.path() / "data-old");
    const std::string refused = ": that is in the store folder; write the picture elsewhere";
    // The game here has no window, so a path that passes the store check stops at this error
    // instead. The two messages tell the outcomes apart without a picture being written.
    const std::string no_window = "script line 1: screenshot needs the window (run without --headless)";
    const struct {
        fs::path file;
        bool in_store;
    } rows[] = {
        {data / "xyz.ini", true},
        {data / "abc.ini", true},
        {data / "shot.png", true},
        {data / ".." / "data" / "shot.png", true},
        {dir.path() / "folder_link" / "point.ini", true},
        {dir.path() / "file_link.png", true},
        {dir.path() / "hard_link.png", true},
        // Beside the store folder, or in one whose name begins like it: the window's to write.
        {dir.path() / "shot.png", false},
        {dir.path() / "data-old" / "xyz.ini", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string error = play.run_error("screenshot " + r.file.string() + "\n");
        // The refusal quotes the path as the script gave it, not the place a link or ".." leads
        // to.
        EXPECT_EQ(error, r.in_store ? "script line 1: screenshot " + r.file.string() + refused : no_window);
    }
}

TEST(Terka, AWindowedScreenshotLeavesTheStoreFilesAlone) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data);
    dir.write("data/xyz.ini", "[score]\nhighscore=12\n");
    // Like terka(), but without --headless and with the script read from a file. SDL's offscreen
    // and dummy drivers stand in for a display and a sound device, so it can run on a machine that
    // has neither.
    auto windowed = [&](const std::string& script) {
        dir.write("script.txt", script);
        std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + TERKA_BINARY +
            "' --fast --data-dir '" + data.string() + "' --script '" + (dir.path() / "script.txt").string() + "' >'" +
            (dir.path() / "out.txt").string() + "' 2>'" + (dir.path() / "err.txt").string() + "'";
        int rc = std::system(cmd.c_str());
        return Outcome{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.txt"), dir.read("err.txt")};
    };
    // The path goes into the store folder and out again, so it must be judged by where it ends:
    // beside the store, where writing is allowed.
    Outcome shot = windowed("frames 2\nscreenshot " + (data / ".." / "shot.png").string() + "\n");
    if (shot.err.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
    ASSERT_EQ(shot.status, 0) << shot.err;
    // A PNG file starts with one byte that is not a letter, followed by "PNG", hence the three
    // characters from position 1.
    EXPECT_EQ(dir.read("shot.png").substr(1, 3), "PNG") << "the control: a screenshot beside the store is written";

    Outcome o = windowed("frames 2\nscreenshot " + (data / "xyz.ini").string() + "\nstate\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err,
              "terka: script line 2: screenshot " + (data / "xyz.ini").string() +
                  ": that is in the store folder; write the picture elsewhere\n");
    // The state command after the refused screenshot has printed nothing, so the script stopped
    // there.
    EXPECT_EQ(o.out, "");
    // The store file still has its exact text, so the picture was refused before the file was
    // opened for writing.
    EXPECT_EQ(dir.read("data/xyz.ini"), "[score]\nhighscore=12\n");
}
