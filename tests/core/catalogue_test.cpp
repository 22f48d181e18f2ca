// The level catalogue, the level button names and the screens and the run of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/catalogue.h"
#include "support.h"

using namespace testing_support;

TEST(Catalogue, EveryLevelHasItsKindAndScreen) {
    // Each screen's levels, as first, step and count.
    const struct {
        const char* screen;
        LevelKind kind;
        // A screen's levels are first, first + step and so on: r_soal has 1, 9, up to 89, and
        // r_silang has 100, 104, up to 128.
        int first, step, count;
    } runs[] = {
        {"r_soal", LevelKind::Riddle, 1, 8, 12},    {"r_soal2", LevelKind::Riddle, 2, 8, 12},
        {"r_soal3", LevelKind::Riddle, 3, 8, 12},   {"r_soal4", LevelKind::Riddle, 4, 8, 12},
        {"r_soal5", LevelKind::Riddle, 5, 8, 12},   {"r_soal6", LevelKind::Riddle, 6, 8, 12},
        {"r_soal7", LevelKind::Riddle, 7, 8, 12},   {"r_soal8", LevelKind::Riddle, 8, 8, 12},
        {"r_gerak", LevelKind::Motion, 97, 4, 8},   {"r_m_gambar", LevelKind::PictureSum, 98, 4, 8},
        {"r_gembok", LevelKind::Padlock, 99, 4, 8}, {"r_silang", LevelKind::Crossing, 100, 4, 8},
    };
    // Counts how often the table above names each level, to check the table as well as the
    // catalogue.
    std::map<int, int> seen;
    for (const auto& r : runs) {
        for (int i = 0, l = r.first; i < r.count; ++i, l += r.step) {
            SCOPED_TRACE(l);
            ++seen[l];
            EXPECT_TRUE(is_level(l));
            EXPECT_EQ(level_kind(l), r.kind);
            EXPECT_EQ(level_screen(l), r.screen);
        }
    }
    // 8 screens of 12 and 4 of 8 make 128. With that many different keys, a lowest of 1 and a
    // highest of 128, there can be no gap. It is an ASSERT because begin() and rbegin() must not
    // be read on an empty map.
    ASSERT_EQ(seen.size(), 128u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 128);
    for (auto [level, times] : seen) EXPECT_EQ(times, 1) << level;
    // The values next to both ends, and some further out, must be refused.
    for (long long l : {0LL, -1LL, 129LL, 1000LL}) EXPECT_FALSE(is_level(l)) << l;
}

TEST(Catalogue, LevelButtonNames) {
    // The first row: o_nlv_ and the column's digit this many times.
    const int repeats[8] = {12, 9, 10, 9, 9, 7, 8, 7};
    std::set<std::string> names;
    for (int m = 1; m <= 8; ++m)
        EXPECT_EQ(level_button_type(m), "o_nlv_" + std::string(repeats[m - 1], static_cast<char>('0' + m))) << m;
    // From level 9 on, the name is row and column, both counted from 1. Level 20 gives 19 / 8 + 1
    // = 3 and 19 % 8 + 1 = 4, so o_nlv3_4.
    for (int l = 1; l <= 128; ++l) {
        names.insert(std::string(level_button_type(l)));
        if (l > 8) {
            EXPECT_EQ(level_button_type(l),
                      "o_nlv" + std::to_string((l - 1) / 8 + 1) + "_" + std::to_string((l - 1) % 8 + 1));
        }
    }
    // A set drops repeats, so 128 entries mean that no two levels share a button.
    EXPECT_EQ(names.size(), 128u);
    // Fixed names for the first and last level of this pattern, which do not depend on the
    // arithmetic above.
    EXPECT_EQ(level_button_type(9), "o_nlv2_1");
    EXPECT_EQ(level_button_type(128), "o_nlv16_8");
}

TEST(Catalogue, TheRunOfPlayHoldsTheRunOfTwelveAndEveryScreenOnce) {
    const std::vector<std::string_view> run = {"r_soal",  "r_soal2", "r_soal3", "r_soal4",    "r_soal5",  "r_soal6",
                                               "r_soal7", "r_soal8", "r_gerak", "r_m_gambar", "r_gembok", "r_silang"};
    // std::search finds the twelve only as one unbroken stretch in this order, so a screen put
    // between them fails the test.
    auto at = std::search(kRunOfPlay.begin(), kRunOfPlay.end(), run.begin(), run.end());
    EXPECT_NE(at, kRunOfPlay.end());
    std::set<std::string_view> all(kScreens.begin(), kScreens.end());
    // The twelve of the run plus r_home, r_level and r_SKOR.
    EXPECT_EQ(all.size(), 15u);
    for (const char* s : {"r_home", "r_level", "r_SKOR"}) EXPECT_EQ(all.count(s), 1u) << s;
    for (std::string_view s : kRunOfPlay) EXPECT_EQ(all.count(s), 1u) << s << " is in the run, not a screen";
    // The answer screens are the run without the motion screen.
    for (std::string_view s : kScreens)
        EXPECT_EQ(is_answer_screen(s), std::find(run.begin(), run.end(), s) != run.end() && s != "r_gerak") << s;
}

TEST(Catalogue, NextAndPreviousInTheGame) {
    // Next from each screen, previous from each, and the two ends standing still.
    std::vector<std::pair<std::string, std::string>> next, previous;
    // Each neighbouring pair is used twice, once forwards and once backwards. Writing i + 1 < size
    // avoids size() - 1, which would wrap round on an empty list.
    for (size_t i = 0; i + 1 < kRunOfPlay.size(); ++i) {
        next.push_back({std::string(kRunOfPlay[i]), std::string(kRunOfPlay[i + 1])});
        previous.push_back({std::string(kRunOfPlay[i + 1]), std::string(kRunOfPlay[i])});
    }
    // Past either end the game stays where it is and does not wrap round.
    next.push_back({"r_SKOR", "r_SKOR"});
    previous.push_back({"r_home", "r_home"});
    for (bool forward : {true, false}) {
        for (const auto& [from, to] : forward ? next : previous) {
            SCOPED_TRACE(from + (forward ? " next" : " previous"));
            // Each pair gets its own directory and game, so nothing stored by one move can affect
            // the next.
            TempDir dir;
            Play play(dir.path());
            play.world().goto_screen(from);
            // Lets the game arrive at from before it moves on, since next and previous count from
            // the current screen.
            play.run("frames 1\n");
            forward ? play.world().goto_next() : play.world().goto_previous();
            play.run("frames 1\n");
            EXPECT_EQ(play.world().screen(), to);
        }
    }
    // Where the run meets the rest.
    EXPECT_EQ(kRunOfPlay.front(), "r_home");
    EXPECT_EQ(kRunOfPlay[1], "r_level");
    EXPECT_EQ(kRunOfPlay.back(), "r_SKOR");
}
