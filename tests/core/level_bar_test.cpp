// The way back for a phone without a back key, and the level's number, on
// every level screen; the map button of the results.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "riddle/riddle_support.h"
#include "support.h"

using namespace testing_support;

namespace {
// A game on the screen of a level, with some points and a wrong answer in the run.
struct OnScreen {
    OnScreen(int level, std::string_view name) {
        dir.write("xyz.ini", "[score]\nhighscore=128\n");
        play = std::make_unique<Play>(dir.path());
        play->g().skor = level;
        play->g().score_point = 17;
        play->g().salah = 1;
        play->world().goto_screen(name);
        play->run("frames 3\nlog\n");
    }
    // What is left of the run and what was heard, frames after the script.
    std::vector<std::string> after(const std::string& script) {
        auto lines = play->run(script + "frames 25\nstate\nlog\n");
        std::vector<std::string> out;
        for (const auto& l : lines) {
            std::string kind = field(l, "kind");
            if (kind == "state" || kind == "screen" || kind == "store") out.push_back(l);
            if (kind == "sound" && field(l, "name") == "sound6") out.push_back(l);
            if (kind == "ad") out.push_back(l);
        }
        return out;
    }
    TempDir dir;
    std::unique_ptr<Play> play;
};

struct Case {
    int level;  // skor when the screen opens
    std::string_view screen;
    const char* button;
};
std::vector<Case> cases() {
    std::vector<Case> out;
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 20, 97, 98, 99, 100})
        out.push_back({level, level_screen(level), "o_kembali"});
    out.push_back({129, screen::kSkor, "o_ke_peta"});
    return out;
}
}  // namespace

// Its release does what the back key does there: the same screen reached and
// the same state left, the same loop stopped, the same ad asked for.
TEST(BackButton, EveryLevelScreenAndTheResultsLeadWhereTheBackKeyLeads) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.level));
        OnScreen by_button(c.level, c.screen), by_key(c.level, c.screen);
        Entity* button = by_button.play->world().find(c.button);
        ASSERT_NE(button, nullptr);
        Rect a = button->area();
        EXPECT_GE(a.right - a.left, 48);
        EXPECT_GE(a.bottom - a.top, 48);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= kDisplayWidth && a.bottom <= kDisplayHeight);
        // A tap is down for two frames and comes up in the third; the back key takes one.
        auto tapped = by_button.after(std::string("tap_entity ") + c.button + "\n");
        auto keyed = by_key.after("frames 2\nback\n");
        EXPECT_EQ(tapped, keyed);
        EXPECT_EQ(by_button.play->world().screen(), "r_level");
    }
}

TEST(BackButton, ActsOnReleaseWithTheStandardLook) {
    OnScreen s(12, level_screen(12));
    Rect a = s.play->world().find("o_kembali")->area();
    std::string at = std::to_string(a.centre_x()) + " " + std::to_string(a.centre_y());
    auto lines = s.play->run("down " + at + "\nframes 10\nentities o_kembali\nstate\n");
    EXPECT_EQ(num(lines[0], "frame"), 1);
    EXPECT_EQ(field(lines[1], "screen"), "r_soal4");
    // Sliding off before letting go leaves the level as it was.
    lines = s.play->run("move 216 700\nup\nframes 25\nstate\n");
    EXPECT_EQ(field(lines.back(), "screen"), "r_soal4");
    lines = s.play->run("tap " + at + "\nframes 25\nstate\n");
    EXPECT_EQ(field(lines.back(), "screen"), "r_level");
}

// "Level N" stands above the picture, on every level screen; the title, the
// map and the results show none.
TEST(LevelNumber, EachLevelScreenShowsItsLevelAbovePicture) {
    for (const Case& c : cases()) {
        if (c.level > kLevels) continue;
        SCOPED_TRACE(c.level);
        OnScreen s(c.level, c.screen);
        auto texts = of_kind(s.play->run("texts\n"), "texts");
        auto drawn = drawn_texts(texts.back());
        std::string want = "Level " + std::to_string(c.level);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), want), 1) << texts.back();
        size_t at = texts.back().find("\"text\":\"" + want + "\"");
        ASSERT_NE(at, std::string::npos);
        double y = std::stod(field("{" + texts.back().substr(at), "y"));
        // Above every picture the screen can show, with the back button beside it.
        for (const auto& e : s.play->world().entities()) {
            std::string type(e->type_name());
            if (!type.starts_with("o_soal_") || e->x >= kDisplayWidth) continue;
            EXPECT_LT(y + 32, e->area().top) << type;
        }
        EXPECT_GE(y, 0);
    }
    for (std::string_view name : {screen::kHome, screen::kLevel, screen::kSkor}) {
        OnScreen s(12, name);
        auto drawn = drawn_texts(of_kind(s.play->run("texts\n"), "texts").back());
        for (const auto& t : drawn) EXPECT_FALSE(t.starts_with("Level ")) << name;
    }
}
