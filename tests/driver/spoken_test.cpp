// What a screen reader is told, line by line, as level 1 is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/spoken.h"
#include "support.h"

using namespace testing_support;

namespace {
// Runs the script on the same Play and then asks for the spoken lines, keeping only their text. A
// call returns just what was told since the previous call, so each expectation lists new lines
// only.
std::vector<std::string> said(Play& play, const std::string& script) {
    std::vector<std::string> out;
    for (const auto& l : of_kind(play.run(script + "spoken\n"), "spoken")) out.push_back(field(l, "text"));
    return out;
}
using Lines = std::vector<std::string>;
}  // namespace

// One Play is carried through the whole test, so the steps depend on their order: each starts from
// the screen and the typed letters the step before left.
TEST(Spoken, EachStepOfLevelOneIsTold) {
    TempDir dir;
    Play play(dir.path());
    EXPECT_EQ(said(play, "frames 20\n"), Lines{"Terka, tebak gambar. Layar judul. Tekan Enter untuk mulai."});
    EXPECT_EQ(said(play, "key enter\nframes 25\n"), Lines{"Peta level. Level terbaru 1, Enter membukanya."});
    // A locked level's message is told as it is shown.
    EXPECT_EQ(said(play, "tap_entity o_nlv_222222222\nframes 3\n"), Lines{"Terkunci"});
    EXPECT_EQ(said(play, "key enter\nframes 5\n"),
              Lines{"Level 1. Gambar: 🏠 tambah 🤒. Jawaban dua kata: lima huruf, lima huruf."});
    // Braces do not shield commas from the preprocessor, so a list of two lines needs the extra
    // parentheses to reach the macro as one argument.
    EXPECT_EQ(said(play, "key r\nkey u\n"), (Lines{"Ketikan: R", "Ketikan: R U"}));
    EXPECT_EQ(said(play, "key backspace\n"), Lines{"Ketikan: R"});
    EXPECT_EQ(said(play, "key backspace\n"), Lines{"Ketikan kosong"});
    // Typing is empty again here. The first hint leaves three of the ten places open, each read as
    // "kosong"; the second fills them.
    EXPECT_EQ(said(play, "key hint\n"), Lines{"Petunjuk: R U kosong A H, S kosong K I kosong"});
    EXPECT_EQ(said(play, "key hint\n"), Lines{"Petunjuk: R U M A H, S A K I T"});
    // The result is dropped, but the call is needed: it takes the lines told for the typing, so
    // the next check sees the verdict alone.
    said(play, "type RUMAH_SAKIX\n");
    EXPECT_EQ(said(play, "key enter\nframes 3\n"), Lines{"Salah, coba lagi."});
    // The wrong answer is still in place: < removes its X and T completes RUMAH_SAKIT.
    said(play, "type <T\n");
    EXPECT_EQ(said(play, "key enter\nframes 40\n"),
              (Lines{"Benar!", "Level 2. Gambar: 🚢 tambah 🤿. Jawaban dua kata: lima huruf, lima huruf."}));
}

TEST(Spoken, AnswerShapesAndNumbersInIndonesian) {
    // An underscore parts words. Digits alone are counted as "angka", but one letter among them,
    // as in 1A2, makes it a word counted in "huruf".
    struct Case {
        const char* jawaban;
        const char* shape;
    } shapes[] = {
        {"RUMAH_SAKIT", "dua kata: lima huruf, lima huruf"},
        {"TIKUS", "satu kata: lima huruf"},
        {"ADA_UDANG_DI_BALIK_BATU", "lima kata: tiga huruf, lima huruf, dua huruf, lima huruf, empat huruf"},
        {"381", "tiga angka"},
        {"1A2", "satu kata: tiga huruf"},
        {"", ""},
    };
    for (const auto& c : shapes) EXPECT_EQ(spoken_shape(c.jawaban), c.shape) << c.jawaban;
    struct Number {
        long long n;
        const char* words;
    } numbers[] = {{0, "nol"},
                   {10, "sepuluh"},
                   {11, "sebelas"},
                   {15, "lima belas"},
                   {20, "dua puluh"},
                   {34, "tiga puluh empat"},
                   {100, "seratus"},
                   {128, "seratus dua puluh delapan"},
                   {999, "sembilan ratus sembilan puluh sembilan"}};
    for (const auto& c : numbers) EXPECT_EQ(number_words(c.n), c.words) << c.n;
}

// A picture is read row by row, left to right, its signs in words.
TEST(Spoken, APictureIsReadInRowsWithItsSigns) {
    GlyphPicture p;
    // Listed out of order on purpose. Heights 58 to 62 form one row, sorted by x as 40, 120, 200,
    // 300, 360; the "?" at height 160 comes after it.
    p.frames.push_back({
        {Glyph::Kind::Text, "=", 300, 60, 40, 0},
        {Glyph::Kind::Emoji, "🍎", 40, 62, 40, 0},
        {Glyph::Kind::Text, "?", 200, 160, 40, 0},
        {Glyph::Kind::Text, "+", 120, 58, 40, 0},
        {Glyph::Kind::Emoji, "🍌", 200, 60, 40, 0},
        {Glyph::Kind::Text, "27", 360, 60, 40, 0},
    });
    EXPECT_EQ(spoken_picture(p), "🍎 tambah 🍌 sama dengan 27 berapa");
    // A row's lines stay with the row they stand in, and signs inside a text are words too.
    GlyphPicture clue;
    // Sorting by height alone would put the line at 50 before the digits at 60. The digits stand
    // further left, at 62, so they lead, and the two lines at x 222 follow from top to bottom.
    clue.frames.push_back({
        {Glyph::Kind::Text, "tetapi salah posisi", 222, 70, 18, 0},
        {Glyph::Kind::Text, "8 1 7", 62, 60, 28, 0},
        {Glyph::Kind::Text, "Dua angka benar", 222, 50, 18, 0},
        {Glyph::Kind::Text, "A × B = 28", 265, 100, 24, 0},
    });
    EXPECT_EQ(spoken_picture(clue), "8 1 7 Dua angka benar tetapi salah posisi A kali B sama dengan 28");
    // A picture without frames gives an empty text.
    EXPECT_EQ(spoken_picture(GlyphPicture{}), "");
}
