#pragma once
// What every answer screen opens with: the answer set-up and its typed-answer
// line, the question picture and the typing prompt.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/content.h"
#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kSoalSoal = "o_soal_soal";
inline constexpr std::string_view kSoalMenjumlah = "o_soal_menjumlah";
inline constexpr std::string_view kSoalGembok = "o_soal_gembok";
inline constexpr std::string_view kSoalSilang = "o_soal_silang";
inline constexpr std::string_view kKontrolSoalDanJawaban = "o_kontrol_soal_dan_jawaban";
inline constexpr std::string_view kKetikDisini = "o_ketik_disini";
}  // namespace type

// Where the parts of an answer screen stand (the keyboard and the check
// button lay themselves out below the typed-answer line). Under the level bar:
// the picture card; then one row of the tick or cross, the answer field and
// the hint button; the keys; the check button.
// "Type here" under the empty answer field.
extern const Sprite spr_ketik_disini;

namespace answer_layout {
inline constexpr double kPictureX = 36, kPictureY = 84;  // the card, 360 x 240: 84 to 324
inline constexpr double kLineY = 336;  // the answer set-up; its text is drawn 3 below
// The field the typed answer stands in, centred on the display as its text is;
// the answer is narrowed to fit between its paddings.
inline constexpr Rect kField{64, 334, 368, 372};
inline constexpr double kFieldPadding = 10;
// Under the field, the answer's shape: a box for each letter, the words apart.
inline constexpr double kShapeY = 376;
inline constexpr double kPromptY = 399;  // the typing prompt, 20 tall, above the keys
inline constexpr double kKeysTop = 420;  // keys: rows of up to 10 keys, 420 to 644
inline constexpr double kCheckX = 216, kCheckY = 690;  // centre of the check button
// Right of the field stands the hint button (the hints' own layout).
inline constexpr double kIndicatorY =
    353;  // centre of the tick and the cross, left of the field (x is theirs: 34 or 54)
}  // namespace answer_layout

// The shape of the answer as drawn under its field, written as the hints are:
// letters apart by a space, words by two, a box for a letter not typed yet.
// The typed text fills it word by word ("_" moves on to the next word), so a
// word typed too long shows longer than its boxes and the words after it stay
// empty: typing RUMAHSAKIT for RUMAH_SAKIT leaves SAKIT's five boxes open.
// Empty when there is no answer to type.
std::string answer_shape(std::string_view jawaban, std::string_view isi);
// The same into `out`, in the room it has.
void answer_shape_into(std::string& out, std::string_view jawaban, std::string_view isi);
inline constexpr std::uint32_t kShapeColour = 0x24324A;

class AnswerSetup : public GameEntity {
public:
    explicit AnswerSetup(Game& game);
    void on_create() override;
    void on_draw() override;

private:
    // The shape is made again only when the answer or the typed text change:
    // a frame that changes nothing allocates nothing.
    std::string shape_, shape_of_isi_, shape_of_jawaban_;
};

// The question picture of the level in skor; kind picks which of the four.
class QuestionPicture : public GameEntity {
public:
    QuestionPicture(Game& game, LevelKind kind);
    void on_create() override;

private:
    LevelKind kind_;
};

class TypingPrompt : public GameEntity {
public:
    explicit TypingPrompt(Game& game);
    void on_create() override;
    void on_timer(int i) override;
    static constexpr int kStill = 0;  // the prompt stops on its last look
};

// The sprites of the question pictures; a frame of one of them is the picture
// of one level. Platforms draw them from the content's descriptions.
extern const Sprite spr_soal_soal, spr_soal_menjumlah, spr_soal_gembok, spr_soal_silang;
// The question picture of a level: a frame of one of them; no sprite for a
// level without one (a motion level, or no level).
struct QuestionFrame {
    const Sprite* sprite = nullptr;
    int frame = 0;
};
QuestionFrame question_frame(long long level);
// The level whose picture a frame of a picture sprite shows, or 0.
int picture_level(std::string_view sprite, int frame);
