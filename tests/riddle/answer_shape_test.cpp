// The answer's shape under its field, as the driver's texts show what is
// drawn: a box a letter, words two spaces apart, filled word by word by what
// is typed; and the hint board, where a hidden letter is a box, never "_".
#include <gtest/gtest.h>

#include <algorithm>

#include "riddle/answer_screen.h"
#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {
// The items of the last texts line drawn with their top at y.
std::vector<std::string> items_at(const std::string& texts_line, double y) {
    std::vector<std::string> out;
    const std::string key = "\"text\":\"";
    for (size_t p = texts_line.find(key); p != std::string::npos; p = texts_line.find(key, p + 1)) {
        std::string item = "{" + texts_line.substr(p, texts_line.find('}', p) - p + 1);
        if (std::stod(field(item, "y")) == y) out.push_back(item);
    }
    return out;
}
}  // namespace

TEST(AnswerShape, ShowsEachLetterAsABoxAndFillsItWordByWordAsTyped) {
    struct Case {
        int level;
        const char* typed;  // as the driver's type command takes it
        const char* shape;
    };
    const Case cases[] = {
        {1, "", "□ □ □ □ □  □ □ □ □ □"},  // RUMAH_SAKIT: five and five
        {1, "RUM", "R U M □ □  □ □ □ □ □"},
        // The first try without the gap: the second word stays open, the first overruns.
        {1, "RUMAHSAKIT", "R U M A H S A K I T  □ □ □ □ □"},
        {1, "RUMAH_", "R U M A H  □ □ □ □ □"},
        {1, "RUMAH_SA", "R U M A H  S A □ □ □"},
        {1, "RUMAH_SAKIT", "R U M A H  S A K I T"},
        {1, "RUMAH_SAKIT_", "R U M A H  S A K I T"},
        {1, "RUMAH_SAKIT_X", "R U M A H  S A K I T  X"},
        {1, "RUMAH_SAKIX<T", "R U M A H  S A K I T"},
        {1, "_SAKIT", "□ □ □ □ □  S A K I T"},
        {40, "ADA_GULA_A", "A D A  G U L A  A □ □  □ □ □ □ □"},  // four words
        {124, "0", "0 □ □ □"},  // a crossing's four digits, its leading 0
        {99, "12", "1 2 □"},  // a padlock's three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.typed);
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        auto lines = play.run((*c.typed ? std::string("type ") + c.typed + "\n" : std::string()) + "texts\n");
        auto shape = items_at(lines.back(), answer_layout::kShapeY);
        ASSERT_EQ(shape.size(), 1u) << lines.back();
        EXPECT_EQ(field(shape[0], "text"), c.shape);
        EXPECT_EQ(num(shape[0], "x"), kDisplayWidth / 2);
        EXPECT_EQ(field(shape[0], "align"), "center");
        // The typed line above it is as it always was: the text, "_" and all.
        auto typed = items_at(lines.back(), answer_layout::kLineY + 3);
        ASSERT_EQ(typed.size(), 1u);
        EXPECT_EQ(field(typed[0], "text"), play.g().isi);
    }
}

// The check still wants the text exactly: a full shape typed without the gap
// is a wrong answer, with the gap a right one.
TEST(AnswerShape, LeavesTheCheckAsItWas) {
    struct Case {
        const char* typed;
        long long points;
    } cases[] = {{"RUMAHSAKIT", -2}, {"RUMAH_SAKIT", 5}};
    for (const Case& c : cases) {
        TempDir dir;
        Play play(dir.path());
        open_level(play, 1);
        play.run(std::string("type ") + c.typed + "\ntap_entity o_cek_A\n");
        EXPECT_EQ(play.g().score_point, c.points) << c.typed;
    }
}

// No shape where nothing is to be typed: a level screen opened past the last level.
TEST(AnswerShape, NoneWithoutAnAnswer) {
    TempDir dir;
    Play play(dir.path());
    play.g().skor = 129;
    play.world().goto_screen("r_soal");
    auto lines = play.run("frames 1\ntexts\n");
    EXPECT_TRUE(items_at(lines.back(), answer_layout::kShapeY).empty()) << lines.back();
}

// On the board a hidden letter is a box and the words stand two spaces apart:
// the board shows no "_", the only "_" on the screen is the one typed.
TEST(AnswerShape, TheHintBoardDrawsAHiddenLetterAsABox) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 1);
    auto lines = play.run("type RU_\ntap_entity o_petunjuk_A\ntexts\n");
    auto texts = drawn_texts(lines.back());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "R U □ A H  S □ K I □"), texts.end()) << lines.back();
    for (const std::string& t : texts) {
        if (t != "RU_") {
            EXPECT_EQ(t.find('_'), std::string::npos) << t;
        }
    }
}
