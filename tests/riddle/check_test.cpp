#include <gtest/gtest.h>

#include <map>

#include "riddle/answer_screen.h"
#include "riddle/check.h"
#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {

std::vector<std::string> sound_ops(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& s : of_kind(lines, "sound")) {
        std::string op = field(s, "op");
        out.push_back(op == "stop_all" ? op : op + " " + field(s, "name"));
    }
    return out;
}

std::string check_tap(const std::string& check = "o_cek_A") { return "tap_entity " + check + "\n"; }

}  // namespace

// A correct check on level 1: tick, sounds, points, hint button off, the button
// parked the frame after, and 30 frames after the check the next level.
TEST(Check, CorrectAnswerScoresShowsTheTickAndAdvancesOnce) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 1);
    ASSERT_EQ(play.g().jawaban, "RUMAH_SAKIT");
    play.run("type RUMAH_SAKIT\nlog\n");
    auto lines = play.run(check_tap() + "state\nlog\nentities o_petunjuk_A\n");
    const long long checked = play.world().frame();
    auto st = of_kind(lines, "state")[0];
    EXPECT_EQ(num(st, "score_point"), 5);
    EXPECT_EQ(num(st, "salah"), 0);
    EXPECT_EQ(num(st, "skor"), 1);  // o_cek_A raises it at the advance
    EXPECT_EQ(
        sound_ops(lines),
        (std::vector<std::string>{"stop snd_key_berulang", "play snd_key_berulang", "stop_all", "play snd_benar"}));
    for (const auto& s : of_kind(lines, "sound"))
        if (field(s, "name") == "snd_benar") {
            EXPECT_EQ(num(s, "priority"), 0);
        }
    auto hint = of_kind(lines, "entity");
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(field(hint[0], "enabled"), "false");
    EXPECT_EQ(the(play, "o_centang_benar").x, 34);
    EXPECT_EQ(the(play, "o_silang_salah").x, 1000);
    // The tap's release frame was the check; one frame on the button is parked.
    play.run("frames 1\n");
    EXPECT_EQ(the(play, "o_cek_A").x, 1000);

    // Typing while solved changes isi, not the verdict.
    play.run("type X\n");
    EXPECT_EQ(play.g().isi, "RUMAH_SAKITX");
    // A tap where the button stood does nothing, and it cannot be found on screen.
    lines = play.run("tap " + std::to_string(answer_layout::kCheckX) + " " + std::to_string(answer_layout::kCheckY) +
                     "\nstate\n");
    EXPECT_EQ(num(of_kind(lines, "state")[0], "score_point"), 5);
    EXPECT_NE(play.run_error(check_tap()).find("outside the display"), std::string::npos);

    // The advance comes 30 frames after the check.
    play.run("frames " + std::to_string(checked + 29 - play.world().frame()) + "\n");
    EXPECT_EQ(play.world().screen(), "r_soal");
    EXPECT_EQ(the(play, "o_centang_benar").x, 34);
    lines = play.run("frames 1\nstate\n");
    st = of_kind(lines, "state")[0];
    EXPECT_EQ(field(st, "screen"), "r_soal2");
    EXPECT_EQ(num(st, "skor"), 2);
    EXPECT_EQ(num(st, "high"), 2);
    EXPECT_EQ(num(st, "score_point"), 5);
    EXPECT_EQ(field(st, "jawaban"), game_content().answers[2]);
    // The new screen starts with its indicators parked and its hint button on.
    EXPECT_EQ(the(play, "o_centang_benar").x, 1000);
    EXPECT_TRUE(play.world().enabled(the(play, "o_petunjuk_A").type()));
}

// Wrong checks: -2 and one more wrong answer each, the cross up until 30
// frames after the last one; a correct check while the cross is up shows the
// tick beside it and the cross goes by its own timer.
TEST(Check, WrongChecksAndACorrectOneAfter) {
    struct Case {
        const char* what;
        int level;
        std::vector<std::string> typed;  // one entry per check; the answer where "=" stands
        int gap;  // frames between checks
        long long salah, points;
        bool solved;
    } cases[] = {
        {"wrong", 1, {"RUMAH"}, 0, 1, -2, false},
        {"nothing typed", 1, {""}, 0, 1, -2, false},
        {"lower case is not the answer", 1, {"rumah_sakit"}, 0, 1, -2, false},
        {"a space is not the answer", 1, {"RUMAHSAKIT"}, 0, 1, -2, false},
        {"a trailing _ is not the answer", 1, {"RUMAH_SAKIT_"}, 0, 1, -2, false},
        {"level 124 without its leading 0", 124, {"-0"}, 0, 1, -2, false},
        {"two wrong, 10 frames apart", 1, {"RUMAH", "SAKIT"}, 10, 2, -4, false},
        {"correct 10 frames after a wrong one", 1, {"RUMAH", "="}, 10, 1, 3, true},
        {"level 124 with its leading 0", 124, {"="}, 0, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        std::string check =
            "tap_entity " + std::string(check_def(check_variant_for(play.world().screen())).type) + "\n";
        const std::string answer = play.g().jawaban;
        long long last_check = 0, last_wrong = 0;
        for (size_t i = 0; i < c.typed.size(); ++i) {
            // The release of a tap comes 3 frames after its start.
            if (i) play.run("frames " + std::to_string(c.gap - 3) + "\n");
            std::string t = c.typed[i] == "=" ? answer : c.typed[i] == "-0" ? answer.substr(1) : c.typed[i];
            play.g().isi = t;
            play.run(check);
            if (i) {
                EXPECT_EQ(play.world().frame() - last_check, c.gap);
            }
            last_check = play.world().frame();
            if (t != answer) last_wrong = last_check;
        }
        EXPECT_EQ(play.g().salah, c.salah);
        EXPECT_EQ(play.g().score_point, c.points);
        Entity& cross = the(play, "o_silang_salah");
        Entity& tick = the(play, "o_centang_benar");
        EXPECT_EQ(tick.x, c.solved ? 34 : 1000);
        EXPECT_EQ(cross.x, c.salah ? 34 : 1000);
        // The cross stays until 30 frames after the last wrong check.
        if (c.salah) {
            play.run("frames " + std::to_string(last_wrong + 29 - play.world().frame()) + "\n");
            EXPECT_EQ(cross.x, 34);
            play.run("frames 1\n");
            EXPECT_EQ(cross.x, 1000);
        }
        if (c.solved) {
            EXPECT_EQ(tick.x, 34);
            play.run("frames " + std::to_string(last_check + 30 - play.world().frame()) + "\n");
            EXPECT_EQ(play.g().skor, c.level + 1);
            EXPECT_EQ(play.world().screen(), level_screen(c.level + 1));
        } else {
            play.run("frames 40\n");
            EXPECT_EQ(play.g().skor, c.level);
            EXPECT_EQ(play.world().screen(), level_screen(c.level));
        }
    }
}

// With nothing expected (skor outside the levels) nothing typed is correct.
TEST(Check, EmptyAgainstEmptyIsCorrect) {
    TempDir dir;
    Play play(dir.path());
    play.g().skor = 0;
    play.world().goto_screen("r_soal");
    play.run("frames 1\n");
    ASSERT_EQ(play.g().jawaban, "");
    play.run(check_tap() + "frames 30\n");
    EXPECT_EQ(play.g().score_point, 5);
    EXPECT_EQ(play.g().salah, 0);
    EXPECT_EQ(play.g().skor, 1);
    // Level 1 is next, on its own screen.
    EXPECT_EQ(play.world().screen(), "r_soal");
}

// Where each variant sends play after a correct check, standing in for the
// screen's own button on the screen of the level solved, and when it raises
// skor: the next level's own screen for all but o_cek_E, and after the last
// level the map or the results.
TEST(Check, EachVariantsTargetAfterLevels88_96_124_128) {
    // Each button as it must be: its type, its sign of a right answer and
    // where that sign stands, and whether skor rises at the check itself (else
    // with the sign's timer).
    struct Button {
        const char* type;
        const char* tick;
        double show_x;
        bool raise_at_check;
    };
    const std::map<CheckVariant, Button> buttons = {
        {CheckVariant::A, {"o_cek_A", "o_centang_benar", 34, false}},
        {CheckVariant::A8, {"o_cek_A8", "o_centang_benar", 34, false}},
        {CheckVariant::Asilang, {"o_cek_Asilang", "o_centang_benar", 34, false}},
        {CheckVariant::C, {"o_cek_C", "o_centang_benar2", 54, true}},
        {CheckVariant::E, {"o_cek_E", "o_centang_benar2", 54, true}},
    };
    struct Case {
        CheckVariant v;
        int level;
        const char* target;
    } cases[] = {
        {CheckVariant::A, 88, "r_soal"},         {CheckVariant::A, 96, "r_gerak"},
        {CheckVariant::A, 124, "r_gerak"},       {CheckVariant::A, 128, "r_level"},
        {CheckVariant::A8, 88, "r_soal"},        {CheckVariant::A8, 96, "r_gerak"},
        {CheckVariant::A8, 124, "r_gerak"},      {CheckVariant::A8, 128, "r_SKOR"},
        {CheckVariant::Asilang, 88, "r_soal"},   {CheckVariant::Asilang, 96, "r_gerak"},
        {CheckVariant::Asilang, 124, "r_gerak"}, {CheckVariant::Asilang, 128, "r_SKOR"},
        {CheckVariant::C, 88, "r_soal"},         {CheckVariant::C, 96, "r_gerak"},
        {CheckVariant::C, 124, "r_gerak"},       {CheckVariant::C, 128, "r_SKOR"},
        {CheckVariant::E, 88, "r_soal"},         {CheckVariant::E, 96, "r_soal"},
        {CheckVariant::E, 124, "r_soal"},        {CheckVariant::E, 128, "r_soal"},
    };
    for (const Case& c : cases) {
        const CheckDef& d = check_def(c.v);
        const Button& want = buttons.at(c.v);
        ASSERT_EQ(d.type, want.type);
        SCOPED_TRACE(std::string(want.type) + " after level " + std::to_string(c.level));
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        Game& game = play.session->game;
        World& w = play.world();
        Entity* placed = w.find(check_def(check_variant_for(w.screen())).type);
        ASSERT_NE(placed, nullptr);
        if (check_variant_for(w.screen()) != c.v) {
            World::park(*placed);
            w.create(std::make_unique<CheckButton>(game, c.v), answer_layout::kCheckX, answer_layout::kCheckY);
            if (!w.find(d.tick)) {
                w.create(std::make_unique<Indicator>(game, d.tick, &spr_centang_benar), 1000, 300);
                w.create(std::make_unique<Indicator>(game, d.cross, &spr_silang_salah), 1000, 300);
            }
        }
        play.run("type " + play.g().jawaban + "\n" + "tap_entity " + want.type + "\n");
        EXPECT_EQ(play.g().skor, want.raise_at_check ? c.level + 1 : c.level);
        EXPECT_EQ(the(play, want.tick).x, want.show_x);
        play.run("frames 30\n");
        EXPECT_EQ(play.g().skor, c.level + 1);
        EXPECT_EQ(w.screen(), c.target);
        EXPECT_EQ(play.g().score_point, 5);
    }
}

// The second pair stands at 54 for o_cek_C and o_cek_E, and a wrong check on
// them moves only that pair's cross.
TEST(Check, SecondPairVariantsMoveTheirOwnIndicators) {
    const std::pair<CheckVariant, std::string> buttons[] = {{CheckVariant::C, "o_cek_C"}, {CheckVariant::E, "o_cek_E"}};
    for (const auto& [v, type] : buttons) {
        SCOPED_TRACE(type);
        TempDir dir;
        Play play(dir.path());
        open_level(play, 3);
        Game& game = play.session->game;
        World& w = play.world();
        World::park(the(play, "o_cek_A"));
        w.create(std::make_unique<CheckButton>(game, v), answer_layout::kCheckX, answer_layout::kCheckY);
        w.create(std::make_unique<Indicator>(game, "o_centang_benar2", &spr_centang_benar), 1000, 300);
        w.create(std::make_unique<Indicator>(game, "o_silang_salah2", &spr_silang_salah), 1000, 300);
        play.run("tap_entity " + type + "\n");
        EXPECT_EQ(the(play, "o_silang_salah2").x, 54);
        EXPECT_EQ(the(play, "o_silang_salah").x, 1000);
        EXPECT_EQ(play.g().skor, 3);
        play.run("frames 30\n");
        EXPECT_EQ(the(play, "o_silang_salah2").x, 1000);
    }
}

// The continue buttons raise skor once and go to r_soal, without points.
TEST(Check, ContinueButtonsRaiseSkorAndReturnToRSoal) {
    for (bool with_sign : {true, false}) {
        SCOPED_TRACE(with_sign ? "object162" : "o_lanjut2");
        TempDir dir;
        Play play(dir.path());
        open_level(play, 8);
        Game& game = play.session->game;
        World& w = play.world();
        World::park(the(play, "o_cek_A8"));
        if (with_sign) {
            w.create(std::make_unique<CorrectSign>(game), 1000, 300);
            w.create(std::make_unique<Continue162>(game), answer_layout::kCheckX, answer_layout::kCheckY);
            play.run("tap_entity object162\n");
            EXPECT_EQ(play.g().skor, 9);
            EXPECT_EQ(the(play, "o_benar").x, 31);
            EXPECT_DOUBLE_EQ(the(play, "o_benar").speed, 0.03);
            play.run("frames 1\n");
            EXPECT_EQ(the(play, "object162").x, 1000);
            play.run("frames 18\n");
            EXPECT_EQ(w.screen(), "r_soal8");
            play.run("frames 1\n");
        } else {
            w.create(std::make_unique<ContinueLanjut2>(game), answer_layout::kCheckX, answer_layout::kCheckY);
            play.run("tap_entity o_lanjut2\n");
        }
        EXPECT_EQ(w.screen(), "r_soal");
        EXPECT_EQ(play.g().skor, 9);
        EXPECT_EQ(play.g().jawaban, game_content().answers[9]);
        EXPECT_EQ(play.g().score_point, 0);
    }
}
