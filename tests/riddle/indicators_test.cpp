// The tick and the cross stand clear of the picture card and of the answer
// field with its text, on every answer screen.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "riddle/answer_screen.h"
#include "riddle/check.h"
#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {
bool apart(const Rect& a, const Rect& b) {
    return a.right <= b.left || a.left >= b.right || a.bottom <= b.top || a.top >= b.bottom;
}
}  // namespace

TEST(Indicators, TickAndCrossCoverNeitherThePictureNorTheField) {
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 98, 99, 100}) {
        SCOPED_TRACE(level);
        TempDir dir;
        Play play(dir.path());
        open_level(play, level);
        std::string check(check_def(check_variant_for(level_screen(level))).type);
        Rect picture{};
        for (const auto& e : play.world().entities())
            if (e->type_name().starts_with("o_soal_") && e->x < kDisplayWidth) picture = e->area();
        ASSERT_GT(picture.right, picture.left);
        // A wrong answer shows the cross; the right one, the tick.
        play.run("tap_entity " + check + "\n");  // nothing typed: wrong
        Rect cross = the(play, "o_silang_salah").area();
        EXPECT_EQ(the(play, "o_silang_salah").x, 34);
        play.run("frames 31\n");
        play.g().isi = play.g().jawaban;
        play.run("tap_entity " + check + "\n");
        Rect tick = the(play, "o_centang_benar").area();
        EXPECT_EQ(the(play, "o_centang_benar").x, 34);
        for (const Rect& shown : {cross, tick}) {
            EXPECT_TRUE(apart(shown, picture));
            EXPECT_TRUE(apart(shown, answer_layout::kField));
            EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.bottom <= kDisplayHeight);
        }
    }
}
