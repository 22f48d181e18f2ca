// The answer set-up, its typed-answer line, the question pictures and the
// typing prompt, on a test-only screen that holds nothing else.
#include <gtest/gtest.h>

#include "riddle/answer_screen.h"
#include "support.h"

using namespace testing_support;

namespace {
// Where the rig places the set-up; the typed line is then expected at 336 + 3 = 339.
constexpr double kSetupY = 336;

// Progress stored past every level, so that opening levels writes no file.
std::filesystem::path far_along(const TempDir& dir) {
    // 200 is above the last level, 128, and above every skor used here. The file has to exist
    // before the game starts, which is why this runs inside play's initialiser.
    dir.write("xyz.ini", "[score]\nhighscore=200\n");
    return dir.path();
}

struct AnswerRig {
    AnswerRig() : play(far_along(dir)) {
        ScreenDef def{"r_test_answer", kDisplayHeight, {}};
        put<AnswerSetup>(play.session->game, def, 0, kSetupY);
        put<TypingPrompt>(play.session->game, def, kDisplayWidth / 2.0, 378);
        play.world().add_screen(std::move(def));
    }
    // Opens the screen with skor at `level`; returns the frame it opened in.
    long long open(long long level) {
        // skor goes first, because the set-up chooses the answer by it when the screen opens.
        play.g().skor = level;
        play.world().goto_screen("r_test_answer");
        play.run("frames 1\n");
        return play.world().frame();
    }
    // Declared before play, whose initialiser already writes into this directory. Members are
    // destroyed in reverse order, so the directory also outlives the game.
    TempDir dir;
    Play play;
};
}  // namespace

TEST(AnswerSetup, LoadsTheAnswerOfSkorAndEmptiesTheTypedText) {
    AnswerRig rig;
    const Content& content = game_content();
    // 0 and 129 lie just outside the levels 1 to 128. For them an empty answer is expected, and
    // is_level keeps them from indexing the table.
    for (long long level = 0; level <= 129; ++level) {
        SCOPED_TRACE(level);
        // Leftovers in both fields prove that the set-up overwrites them, even where the new value
        // is empty.
        rig.play.g().isi = "SISA";
        rig.play.g().jawaban = "LAMA";
        rig.open(level);
        EXPECT_EQ(rig.play.g().isi, "");
        EXPECT_EQ(rig.play.g().jawaban, is_level(level) ? content.answers[static_cast<size_t>(level)] : "");
    }
    // The table itself: a riddle, a padlock and the crossing answer with its leading 0.
    for (int level : {1, 99, 115, 124}) EXPECT_FALSE(content.answers[static_cast<size_t>(level)].empty()) << level;
    // The loop compares the game with this same table, so it would also pass on a blank one; these
    // lines check the contents. The answer has to be kept as text, since a number would lose its
    // leading 0.
    EXPECT_EQ(content.answers[124][0], '0');
    // 97 is a motion level, and the motion screen takes no typed answer.
    EXPECT_EQ(content.answers[97], "");
}

TEST(AnswerSetup, DrawsTheTypedTextCentredThreeBelowInTheSharedState) {
    AnswerRig rig;
    rig.open(5);
    DrawState& ds = rig.play.world().draw_state();
    // The line relies on the state it finds for its colour but not for its alignment: the first
    // pass is expected in this red, yet already centred.
    ds.colour = 0xFF0000;  // as left by earlier text
    ds.align = Align::Left;
    ds.font = 3;
    // The underscore ends a word early: A and B fill two of the first word's four boxes, and C
    // starts the second word.
    rig.play.g().isi = "AB_C";
    auto lines = rig.play.run("frames 1\ntexts\nframes 1\ntexts\n");
    ASSERT_EQ(lines.size(), 2u);
    const char* colours[2] = {"#FF0000", "#000000"};  // black is set after the line is drawn
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The line as typed, then the answer's shape (level 5's is two words of four).
        EXPECT_EQ(drawn_texts(lines[i]), (std::vector<std::string>{"AB_C", "A B □ □  C □ □ □"}));
        // Cuts off everything up to the first item, the typed line, so that the fields read below
        // are its own. 9 is the length of the searched text.
        std::string item = lines[i].substr(lines[i].find("\"items\":[") + 9);
        EXPECT_EQ(num(item, "x"), kDisplayWidth / 2);
        EXPECT_EQ(num(item, "y"), kSetupY + 3);
        EXPECT_EQ(field(item, "align"), "center");
        EXPECT_EQ(field(item, "color"), colours[i]);
    }
    // ds is a reference into the world, so these read what the last draw left for whatever is
    // drawn next.
    EXPECT_EQ(ds.colour, 0x000000u);
    EXPECT_EQ(ds.font, 0);
    EXPECT_EQ(ds.align, Align::Centre);
    // An empty line is still drawn, as empty text, over the shape's empty boxes.
    rig.play.g().isi.clear();
    EXPECT_EQ(drawn_texts(rig.play.run("frames 1\ntexts\n")[0]), (std::vector<std::string>{"", "□ □ □ □  □ □ □ □"}));
}

TEST(TypingPrompt, AnimatesThenStopsOnFrameTwoAfter150Frames) {
    AnswerRig rig;
    long long opened = rig.open(1);
    Entity& prompt = *rig.play.world().find("o_ketik_disini");
    // Stops one frame short of the change: frame() still equals opened here, so 149 frames are
    // run.
    rig.play.run("frames " + std::to_string(149 - (rig.play.world().frame() - opened)) + "\n");
    EXPECT_EQ(rig.play.world().frame(), opened + 149);
    EXPECT_DOUBLE_EQ(prompt.speed, 0.05);
    rig.play.run("frames 1\n");
    EXPECT_EQ(prompt.frame(), 2);
    EXPECT_EQ(prompt.speed, 0);
    // Long enough for a second wait of 150 frames to pass, so an animation that started again
    // would show.
    rig.play.run("frames 200\n");
    EXPECT_EQ(prompt.frame(), 2);
}

TEST(QuestionPicture, ShowsTheFrameOfItsOwnLevelsAndLeavesOthersAlone) {
    // Riddles show frame skor - 1. The other kinds have a level every 4, so they show (skor -
    // first) / 4: padlock 115 gives (115 - 99) / 4 = 4. The -1 rows are levels of another kind or
    // outside the range.
    const struct {
        LevelKind kind;
        const char* type;
        long long skor;
        int frame;  // -1: left as it was
    } cases[] = {
        {LevelKind::Riddle, "o_soal_soal", 1, 0},
        {LevelKind::Riddle, "o_soal_soal", 50, 49},
        {LevelKind::Riddle, "o_soal_soal", 96, 95},
        {LevelKind::Riddle, "o_soal_soal", 97, -1},
        {LevelKind::Riddle, "o_soal_soal", 0, -1},
        {LevelKind::PictureSum, "o_soal_menjumlah", 98, 0},
        {LevelKind::PictureSum, "o_soal_menjumlah", 126, 7},
        {LevelKind::PictureSum, "o_soal_menjumlah", 99, -1},
        {LevelKind::PictureSum, "o_soal_menjumlah", 2, -1},
        {LevelKind::Padlock, "o_soal_gembok", 99, 0},
        {LevelKind::Padlock, "o_soal_gembok", 115, 4},
        {LevelKind::Padlock, "o_soal_gembok", 127, 7},
        {LevelKind::Padlock, "o_soal_gembok", 100, -1},
        {LevelKind::Crossing, "o_soal_silang", 100, 0},
        {LevelKind::Crossing, "o_soal_silang", 124, 6},
        {LevelKind::Crossing, "o_soal_silang", 128, 7},
        {LevelKind::Crossing, "o_soal_silang", 129, -1},
        {LevelKind::Crossing, "o_soal_silang", 96, -1},
    };
    AnswerRig rig;
    rig.open(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.skor));
        rig.play.g().skor = c.skor;
        auto picture = std::make_unique<QuestionPicture>(rig.play.session->game, c.kind);
        // 3 is not an expected frame in any row, so a picture left alone cannot be mistaken for
        // one that was set.
        picture->set_frame(3);  // how it stood before its Create
        picture->speed = 0.25;
        // The world takes ownership here and picture is empty afterwards. No frame runs before the
        // checks, so they see just what creation did, with skor already set.
        Entity& e = rig.play.world().create(std::move(picture), 36, 84);
        EXPECT_EQ(e.type_name(), c.type);
        EXPECT_EQ(e.frame(), c.frame < 0 ? 3 : c.frame);
        EXPECT_EQ(e.speed, c.frame < 0 ? 0.25 : 0);
    }
}

TEST(AnswerSetup, StandsOnEachOfTheElevenAnswerScreensWithItsPicture) {
    TempDir dir;
    Play play(far_along(dir));
    const Content& content = game_content();
    // The first level of each answer screen; 97 is left out because it opens the motion screen.
    // These are the game's own screens, not the rig's.
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 98, 99, 100}) {
        std::string_view screen = level_screen(level);
        SCOPED_TRACE(screen);
        play.g().skor = level + 8;  // the second level of the screen
        play.g().isi = "SISA";
        play.world().goto_screen(screen);
        play.run("frames 1\n");
        const char* picture = level <= 96 ? "o_soal_soal"
            : level == 98                 ? "o_soal_menjumlah"
            : level == 99                 ? "o_soal_gembok"
                                          : "o_soal_silang";
        for (const char* type : {"o_kontrol_soal_dan_jawaban", "o_ketik_disini", picture}) {
            EXPECT_NE(play.world().find(type), nullptr) << type;
            // Asks for a second entity of the type, so that one placed twice fails too.
            EXPECT_EQ(play.world().find(type, 2), nullptr) << type;
        }
        // Riddle level 1 runs with skor 9 and shows frame 8, which is level + 7. On the other
        // three screens adding 8 is two steps of 4: 98 becomes 106, frame 2.
        EXPECT_EQ(play.world().find(picture)->frame(), level <= 96 ? level + 7 : 2);
        EXPECT_EQ(play.g().jawaban, content.answers[static_cast<size_t>(level + 8)]);
        EXPECT_EQ(play.g().isi, "");
    }
}
