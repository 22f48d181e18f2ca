#include <gtest/gtest.h>

#include "support.h"

using namespace testing_support;

namespace {
struct Item {
    std::string text;
    double x, y;
    std::string align, colour;
};

std::vector<Item> items(const std::string& texts_line) {
    std::vector<Item> out;
    for (size_t p = texts_line.find("{\"text\""); p != std::string::npos; p = texts_line.find("{\"text\"", p + 1)) {
        std::string one = texts_line.substr(p, texts_line.find('}', p) - p + 1);
        out.push_back({field(one, "text"), std::stod(field(one, "x")), std::stod(field(one, "y")), field(one, "align"),
                       field(one, "color")});
    }
    return out;
}
}  // namespace

// Arriving after the last level: the last level's number and the verdict,
// which follows the stored highest wrong count, whichever run raised it.
TEST(ResultsScreen, ShowsTheLastLevelAndTheWrongAnswerVerdict) {
    struct Case {
        std::string name;
        std::string stored_wrong;  // abc.ini, "" for a first start
        long long run_wrong;  // wrong checks of this run
        std::string verdict;
    };
    const Case cases[] = {
        {"never wrong", "", 0, "MANTAP. TIDAK PERNAH SALAH"},
        {"stored zero", "[score]\nhighscore_salah=0\n", 0, "MANTAP. TIDAK PERNAH SALAH"},
        {"wrong in an earlier run", "[score]\nhighscore_salah=2\n", 0, "PERNAH SALAH"},
        {"wrong in this run", "", 1, "PERNAH SALAH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.stored_wrong.empty()) dir.write("abc.ini", c.stored_wrong);
        Play play(dir.path());
        play.run("frames 2\n");
        play.g().skor = 129;
        play.g().salah = c.run_wrong;
        // Whatever the screen before left in the drawing state, the results
        // look the same.
        play.world().draw_state() = DrawState{0xFF0000, 3, Align::Left};
        play.world().goto_screen("r_SKOR");
        auto lines = play.run("frames 1\nstate\ntexts\n");
        ASSERT_EQ(field(lines[0], "screen"), "r_SKOR");
        auto drawn = items(lines[1]);
        ASSERT_EQ(drawn.size(), 4u);
        const std::string texts[] = {"Berikut Skor Terakhirmu:", "128", "Keterangan Tambahan:", c.verdict};
        const double offsets[] = {12, 36, 106, 134};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn[i].text, texts[i]);
            EXPECT_EQ(drawn[i].x, 215);
            EXPECT_EQ(drawn[i].y - drawn[0].y, offsets[i] - offsets[0]);
            EXPECT_EQ(drawn[i].align, "center");
            EXPECT_EQ(drawn[i].colour, "#000000");
        }
        EXPECT_EQ(play.world().draw_state().font, 0);
    }
}

// The number line is skor less one, whatever skor holds when the screen opens.
TEST(ResultsScreen, NumberLineIsTheLevelBefore) {
    for (long long skor : {1LL, 20LL, 129LL}) {
        TempDir dir;
        Play play(dir.path());
        play.g().skor = skor;
        play.world().goto_screen("r_SKOR");
        auto lines = play.run("frames 1\ntexts\n");
        auto drawn = drawn_texts(lines[0]);
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[1], std::to_string(skor - 1));
    }
}

// Back leaves the results for the level map with the run's points cleared.
TEST(ResultsScreen, BackLeadsToTheLevelMap) {
    TempDir dir;
    Play play(dir.path());
    play.g().skor = 129;
    play.g().score_point = 640;
    play.world().goto_screen("r_SKOR");
    auto lines = play.run("frames 3\nback\nframes 1\nstate\n");
    EXPECT_EQ(field(lines[0], "screen"), "r_level");
    EXPECT_EQ(num(lines[0], "score_point"), 0);
    EXPECT_EQ(num(lines[0], "skor"), 129);
}
