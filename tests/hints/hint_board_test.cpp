#include <gtest/gtest.h>

#include "core/hidden_letters.h"
#include "hints/hint_board.h"
#include "riddle/answer_screen.h"
#include "support.h"
#include "walkthrough.h"

using namespace testing_support;

namespace {
// The texts of the last frame drawn with their top at y, in drawing order.
std::vector<std::string> texts_at(const std::string& texts_line, double y) {
    std::vector<std::string> out;
    const std::string pat = "{\"text\":";
    for (size_t p = texts_line.find(pat); p != std::string::npos; p = texts_line.find(pat, p + 1)) {
        std::string item = texts_line.substr(p, texts_line.find('}', p) - p + 1);
        if (std::stod(field(item, "y")) == y) out.push_back(field(item, "text"));
    }
    return out;
}

constexpr double kTextY = hint_layout::kHintY - 213;

struct Screen {
    TempDir dir;
    Play play{dir.path()};
    Screen(long long skor, const char* screen) {
        play.run("log\n");  // the title's own sounds and ad set-up
        play.g().skor = skor;
        play.world().goto_screen(screen);
        play.run("frames 1\n");
    }
    // The hint texts drawn after the script.
    std::vector<std::string> hints_after(const std::string& script) {
        auto lines = play.run(script + "texts\n");
        return texts_at(of_kind(lines, "texts").back(), kTextY);
    }
    double x_of(const char* type) {
        auto lines = play.run(std::string("entities ") + type + "\n");
        EXPECT_EQ(lines.size(), 1u) << type;
        return lines.empty() ? -1 : std::stod(field(lines[0], "x"));
    }
    bool board_up() {
        double c = x_of("o_tirai_hitam"), b = x_of("o_papan_besar"), t = x_of("o_tutup");
        if (c == -2 && b == 25 && t == 320) return true;
        EXPECT_TRUE(c == 1000 && b == 1000 && t == 1000) << "board half up: " << c << " " << b << " " << t;
        return false;
    }
    HintButton& hint() { return dynamic_cast<HintButton&>(*play.world().find("o_petunjuk_A")); }
};

const std::string kRelease = "tap_entity o_petunjuk_A\n";
const std::string kClose = "tap_entity o_tutup\n";
}  // namespace

TEST(HintBoard, FirstHintThenSecondThenStaysOnSecond) {
    struct Case {
        long long skor;
        const char* screen;
    } cases[] = {{1, "r_soal"}, {50, "r_soal2"}, {96, "r_soal8"}, {98, "r_m_gambar"}, {100, "r_silang"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skor);
        Screen s(c.skor, c.screen);
        const auto& hints = game_content().hints[static_cast<size_t>(c.skor)];
        ASSERT_FALSE(hints[0].empty());
        EXPECT_TRUE(s.hints_after("").empty());
        EXPECT_FALSE(s.board_up());

        EXPECT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(hints[0])});
        EXPECT_TRUE(s.board_up());
        EXPECT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(hints[1])});
        EXPECT_EQ(s.hints_after(kRelease + "frames 30\n"), std::vector<std::string>{hint_shown(hints[1])});
        EXPECT_EQ(s.hint().a, 3);
        EXPECT_TRUE(s.board_up());
    }
}

TEST(HintBoard, TextIsCentredOnTheScreenInTheColourInForce) {
    Screen s(1, "r_soal");
    auto lines = s.play.run(kRelease + "texts\n");
    const std::string& t = lines.back();
    size_t at = t.find("\"text\":\"" + hint_shown(game_content().hints[1][0]) + "\"");
    ASSERT_NE(at, std::string::npos) << t;
    std::string item = t.substr(at, t.find('}', at) - at);
    EXPECT_EQ(field("{" + item + "}", "x"), "216");
    EXPECT_EQ(field("{" + item + "}", "y"), "140");  // 213 above the hint button beside the answer field
    EXPECT_EQ(field("{" + item + "}", "align"), "center");
    EXPECT_EQ(field("{" + item + "}", "color"), "#000000");
}

TEST(HintBoard, CloseParksTheBoardAndReopeningShowsTheFirstHintAgain) {
    Screen s(2, "r_soal2");
    const auto& hints = game_content().hints[2];
    s.play.run(kRelease + kRelease + "frames 15\nlog\n");
    auto lines = s.play.run(kClose + "log\nentities o_tutup\nentities o_petunjuk_A\ntexts\n");
    EXPECT_TRUE(texts_at(lines.back(), kTextY).empty());
    EXPECT_FALSE(s.board_up());
    EXPECT_EQ(s.hint().a, 0);
    // The close button is silent, shows frame 1 and stops the hint button where it was.
    EXPECT_TRUE(of_kind(lines, "sound").empty());
    auto close = of_kind(lines, "entity");
    EXPECT_EQ(num(close[0], "frame"), 1);
    EXPECT_EQ(field(close[1], "speed"), "0");
    int stopped_on = static_cast<int>(num(close[1], "frame"));
    EXPECT_NE(stopped_on, 1) << "the animation ran after the last release";

    lines = s.play.run("frames 9\nentities o_tutup\nframes 1\nentities o_tutup\nentities o_petunjuk_A\n");
    EXPECT_EQ(num(lines[0], "frame"), 1);
    EXPECT_EQ(num(lines[1], "frame"), 0);  // back on frame 0 while parked
    EXPECT_EQ(num(lines[2], "frame"), stopped_on);

    EXPECT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(hints[0])});
    EXPECT_TRUE(s.board_up());
    EXPECT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(hints[1])});
}

// The motion screen has no hint button (its levels have no hint texts); a
// motion level's texts, shown where a board is, bring up an empty board.
TEST(HintBoard, MotionLevelBringsUpAnEmptyBoard) {
    Screen s(97, "r_soal");
    auto lines = s.play.run(kRelease + kRelease + "texts\n");
    EXPECT_TRUE(s.board_up());
    EXPECT_TRUE(texts_at(lines.back(), kTextY).empty()) << lines.back();
}

TEST(HintBoard, NothingIsDrawnForSkorOutsideTheLevels) {
    for (long long skor : {0LL, 129LL}) {
        SCOPED_TRACE(skor);
        Screen s(skor, "r_soal");
        EXPECT_TRUE(s.hints_after(kRelease).empty());
        EXPECT_TRUE(s.board_up());
        EXPECT_TRUE(s.hints_after(kRelease).empty());
        EXPECT_EQ(s.hint().a, 2);
    }
}

TEST(HintBoard, CorrectCheckTakesTheBoardAwaySoTheConfettiShows) {
    struct Case {
        long long skor;
        const char* screen;
    } cases[] = {{3, "r_soal3"}, {8, "r_soal8"}, {99, "r_gembok"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skor);
        Screen s(c.skor, c.screen);
        // Typed and checked, and looked at before the next level opens.
        std::string answered;
        ASSERT_NO_THROW(answered = walkthrough::type_answer(s.play.session->game, static_cast<int>(c.skor)).commands +
                            walkthrough::check(s.play.world()).commands);
        ASSERT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(game_content().hints[c.skor][0])});
        // Typed with the board up: the keys under it still take the taps.
        auto lines = s.play.run(answered + "texts\nentities o_petunjuk_A\nstate\n");
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(field(lines[2], "screen"), c.screen);
        EXPECT_EQ(num(lines[2], "score_point"), 5);  // judged correct
        EXPECT_TRUE(texts_at(lines[0], kTextY).empty()) << lines[0];
        EXPECT_EQ(field(lines[1], "enabled"), "false");
        EXPECT_FALSE(s.board_up());
        // Switched off, it no longer counts interstitial clicks either.
        s.play.run("ad interstitial_clicked\n");
        EXPECT_EQ(s.hint().a, 1);
        EXPECT_EQ(s.hint().record().result, "");
    }
}

TEST(HintBoard, InterstitialClickShowsTheFirstHintWithoutTheBoard) {
    Screen s(4, "r_soal4");
    const auto& hints = game_content().hints[4];
    EXPECT_EQ(s.hints_after("ad interstitial_failed 3\n"), std::vector<std::string>{});
    EXPECT_EQ(s.hint().record().result, "Did Fail To Load Interstitial");
    EXPECT_EQ(s.hint().record().error, 3);
    EXPECT_EQ(s.hints_after("ad interstitial_clicked\n"), std::vector<std::string>{hint_shown(hints[0])});
    EXPECT_EQ(s.hint().record().result, "Did Click Interstitial");
    EXPECT_FALSE(s.board_up());
    // The hint button then brings the board up with the second hint.
    EXPECT_EQ(s.hints_after(kRelease), std::vector<std::string>{hint_shown(hints[1])});
    EXPECT_TRUE(s.board_up());
    EXPECT_EQ(s.hints_after(kClose), std::vector<std::string>{});
}

TEST(HintButton, KeepsAnimatingAfterAReleaseAndPressStopsIt) {
    Screen s(1, "r_soal");
    auto lines = s.play.run("tap_entity o_petunjuk_A\nlog\nframes 60\nentities o_petunjuk_A\n");
    auto sounds = of_kind(lines, "sound");
    ASSERT_EQ(sounds.size(), 2u);  // the press stops the click, the release plays it
    EXPECT_EQ(field(sounds[0], "op"), "stop");
    EXPECT_EQ(field(sounds[1], "op"), "play");
    EXPECT_EQ(field(sounds[1], "name"), "snd_key_berulang");
    EXPECT_EQ(field(sounds[1], "loop"), "false");
    EXPECT_EQ(field(sounds[1], "priority"), "1");
    const std::string e = of_kind(lines, "entity").at(0);
    EXPECT_EQ(field(e, "speed"), "0.1");
    // 61 frames at 0.1 from frame 1 over four frames: past the first lap, not sent back to 0.
    EXPECT_EQ(num(e, "frame"), 3);

    Rect at = s.hint().area();
    lines = s.play.run("down " + std::to_string(at.centre_x()) + " " + std::to_string(at.centre_y()) +
                       "\nentities o_petunjuk_A\nup\n");
    EXPECT_EQ(num(lines[0], "frame"), 1);
    EXPECT_EQ(field(lines[0], "speed"), "0");
}

TEST(HintBoard, EveryPlayScreenCarriesItAboveTheRestAndTheButtonStaysReachable) {
    TempDir dir;
    Play play(dir.path());
    const std::vector<std::string> board = {"o_tirai_hitam", "o_papan_besar", "o_tutup", "o_petunjuk_A"};
    for (std::string_view name : kScreens) {
        SCOPED_TRACE(std::string(name));
        play.g().skor = 1;
        play.world().goto_screen(name);
        play.run("frames 1\n");
        bool carries = is_answer_screen(name);
        int top_other = -1000;
        std::vector<int> zs;
        for (const auto& e : play.world().entities()) {
            bool ours = std::find(board.begin(), board.end(), e->type_name()) != board.end();
            if (ours)
                zs.push_back(e->z);
            else
                top_other = std::max(top_other, e->z);
        }
        if (!carries) {
            EXPECT_TRUE(zs.empty());
            continue;
        }
        ASSERT_EQ(zs.size(), 4u);
        // Drawn in the order curtain, board, close button, hint button, over everything else.
        EXPECT_TRUE(std::is_sorted(zs.begin(), zs.end()) && std::adjacent_find(zs.begin(), zs.end()) == zs.end());
        EXPECT_GT(zs[0], top_other);
        EXPECT_EQ(play.world().find("o_petunjuk_A")->z, zs.back());
        // With the board up the button is still where a tap finds it, clear of the close button.
        play.run(kRelease);
        Rect hint = play.world().find("o_petunjuk_A")->area();
        Rect close = play.world().find("o_tutup")->area();
        Rect papan = play.world().find("o_papan_besar")->area();
        EXPECT_TRUE(hint.right <= close.left || hint.left >= close.right || hint.bottom <= close.top ||
                    hint.top >= close.bottom);
        EXPECT_TRUE(papan.contains(kDisplayWidth / 2.0, kTextY));
        EXPECT_EQ(play.world().find("o_petunjuk_A")->y, hint_layout::kHintY);
        // The close button does not sit over the keys, which the same tap would reach.
        EXPECT_LE(close.bottom, answer_layout::kKeysTop);
        // Nothing a player taps lies under the board: a tap there would reach it unseen.
        for (const auto& e : play.world().entities()) {
            std::string type(e->type_name());
            bool tapped = type.starts_with("o_key_") || type == "o_spasi" || type == "o_hapus" ||
                type.starts_with("o_cek_") || type == "o_petunjuk_A" || type == "o_kembali";
            if (!tapped || !e->sprite()) continue;
            Rect a = e->area();
            EXPECT_TRUE(a.right <= papan.left || a.left >= papan.right || a.bottom <= papan.top ||
                        a.top >= papan.bottom)
                << type << " under the board";
        }
    }
}

TEST(HintButtonC, HasTheStandardLookAndNothingElse) {
    Screen s(1, "r_soal");
    Game& game = s.play.session->game;
    s.play.world().create(std::make_unique<HintButtonC>(game), 216, 40);
    auto lines =
        s.play.run("tap_entity o_petunjuk_C\nentities o_petunjuk_C\nframes 20\nentities o_petunjuk_C\nstate\n");
    EXPECT_EQ(field(lines[0], "speed"), "0.3");
    EXPECT_EQ(num(lines[1], "frame"), 0);
    EXPECT_EQ(field(lines[1], "speed"), "0");
    EXPECT_FALSE(s.board_up());
    EXPECT_EQ(s.hint().a, 0);
}

// The board's footer offers another hint (frame 0) only while one is left:
// the second hint shown, the board shows none (frame 1); closed and opened
// again, it offers one anew.
TEST(HintBoard, FooterOffersAHintOnlyWhileOneIsLeft) {
    Screen s(1, "r_soal");
    auto board_frame = [&s] { return num(s.play.run("entities o_papan_besar\n")[0], "frame"); };
    s.play.run(kRelease);
    EXPECT_EQ(board_frame(), 0);
    s.play.run(kRelease);
    EXPECT_EQ(board_frame(), 1);
    s.play.run(kRelease);
    EXPECT_EQ(board_frame(), 1);
    s.play.run(kClose + "frames 2\n" + kRelease);
    EXPECT_EQ(board_frame(), 0);
}
