#include "riddle/answer_screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/fonts.h"
#include "core/hidden_letters.h"
#include "riddle/check.h"
#include "riddle/keyboard.h"
#include "riddle/share.h"

// A frame for each level of the kind.
const Sprite spr_soal_soal{"spr_soal_soal", kPictureWidth, kPictureHeight, 0, 0, kind_info(LevelKind::Riddle).count};
const Sprite spr_soal_menjumlah{
    "spr_soal_menjumlah", kPictureWidth, kPictureHeight, 0, 0, kind_info(LevelKind::PictureSum).count};
const Sprite spr_soal_gembok{
    "spr_soal_gembok", kPictureWidth, kPictureHeight, 0, 0, kind_info(LevelKind::Padlock).count};
const Sprite spr_soal_silang{
    "spr_soal_silang", kPictureWidth, kPictureHeight, 0, 0, kind_info(LevelKind::Crossing).count};

const Sprite spr_ketik_disini{"spr_ketik_disini", 200, 20, 100, 0, 3};

namespace {
// The words of a text joined by "_" ("A_" is "A" and an empty word), read
// in place: the shape is made anew at each key, which must not allocate.
size_t word_count(std::string_view s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '_')) + 1; }
std::string_view word_at(std::string_view s, size_t n) {
    size_t at = 0;
    for (; n > 0; --n) at = s.find('_', at) + 1;
    return s.substr(at, s.find('_', at) - at);
}

// The question picture of each typed kind: frame n - 1 of its sprite shows
// the n-th level of the kind.
struct PictureKind {
    LevelKind kind;
    std::string_view type;
    // QuestionPicture compares this by address with its own sprite to notice a level of another
    // kind.
    const Sprite* sprite;
};
const PictureKind kPictureKinds[] = {
    {LevelKind::Riddle, type::kSoalSoal, &spr_soal_soal},
    {LevelKind::PictureSum, type::kSoalMenjumlah, &spr_soal_menjumlah},
    {LevelKind::Padlock, type::kSoalGembok, &spr_soal_gembok},
    {LevelKind::Crossing, type::kSoalSilang, &spr_soal_silang},
};
// An answer screen's kind must have a picture: one without is refused when
// the screens are built, not shown with another kind's pictures.
const PictureKind& picture_kind(LevelKind k) {
    for (const auto& p : kPictureKinds)
        if (p.kind == k) return p;
    throw std::logic_error("no question picture for the level kind " + std::to_string(static_cast<int>(k)));
}
}  // namespace

QuestionFrame question_frame(long long level) {
    // A number that is no level is turned away before the cast to int could narrow it.
    if (!is_level(level)) return {};
    const LevelKind kind = level_kind(static_cast<int>(level));
    for (const auto& p : kPictureKinds)
        if (p.kind == kind) return {p.sprite, static_cast<int>(kind_number(kind_info(kind), level) - 1)};
    return {};
}

// The inverse of question_frame: frame 0 gives the first level of the sprite's kind. An unknown
// name or a frame outside the sprite gives 0.
int picture_level(std::string_view sprite, int frame) {
    for (const auto& p : kPictureKinds)
        if (p.sprite->name == sprite && frame >= 0 && frame < p.sprite->frames)
            return kind_level(kind_info(p.kind), frame + 1);
    return 0;
}

void answer_shape_into(std::string& out, std::string_view jawaban, std::string_view isi) {
    out.clear();
    if (jawaban.empty()) return;
    const size_t want = word_count(jawaban), typed = isi.empty() ? 0 : word_count(isi);
    for (size_t w = 0; w < std::max(want, typed); ++w) {
        const size_t boxes = w < want ? word_at(jawaban, w).size() : 0;
        const std::string_view letters = w < typed ? word_at(isi, w) : std::string_view{};
        const size_t cells = std::max(boxes, letters.size());
        if (cells == 0) continue;
        if (!out.empty()) out += "  ";
        for (size_t c = 0; c < cells; ++c) {
            if (c) out += ' ';
            if (c < letters.size())
                out += letters[c];
            else
                out += kHiddenLetter;
        }
    }
}

std::string answer_shape(std::string_view jawaban, std::string_view isi) {
    std::string out;
    answer_shape_into(out, jawaban, isi);
    return out;
}

AnswerSetup::AnswerSetup(Game& game) : GameEntity(game, type::kKontrolSoalDanJawaban, nullptr) {
    z = 30;
    // Room once for the longest shape (a box or letter and a space for each
    // character of an answer and of the longest typed text) and its texts,
    // so that a key typed never allocates.
    shape_.reserve(512);
    shape_of_isi_.reserve(64);
    shape_of_jawaban_.reserve(64);
}

void AnswerSetup::on_create() {
    g.isi.clear();
    g.jawaban.clear();
    // The test also guards the index. Without a level jawaban stays empty, and so does the shape.
    if (is_level(g.skor)) g.jawaban = game_.content.answers[static_cast<size_t>(g.skor)];
}

void AnswerSetup::on_draw() {
    DrawState& ds = world().draw_state();
    ds.align = Align::Centre;
    // In the answer's own size, which the look keeps inside the field.
    DrawState line = ds;
    line.font = font::kAnswer;
    game_.platform.renderer.text(g.isi, world().screen_width() / 2.0, y + 3, line);
    // The answer's shape under the field, in a state of its own.
    if (g.isi != shape_of_isi_ || g.jawaban != shape_of_jawaban_) {
        answer_shape_into(shape_, g.jawaban, g.isi);
        shape_of_isi_ = g.isi;
        shape_of_jawaban_ = g.jawaban;
    }
    if (!shape_.empty()) {
        DrawState look{kShapeColour, font::kShape, Align::Centre};
        game_.platform.renderer.text(shape_, world().screen_width() / 2.0, answer_layout::kShapeY, look);
    }
    // Black in the text font, centred: the state later text relies on.
    ds.colour = kTextColour;
    ds.font = 0;
    ds.align = Align::Centre;
}

QuestionPicture::QuestionPicture(Game& game, LevelKind kind)
    : GameEntity(game, picture_kind(kind).type, picture_kind(kind).sprite), kind_(kind) {}

void QuestionPicture::on_create() {
    // Banner changes come before the sprite test below, so they happen even on a mismatch; a
    // riddle leaves the banner as it was.
    if (kind_ == LevelKind::PictureSum) ads().remove_banner();
    if (kind_ == LevelKind::Padlock) ads().remove_banner();
    if (kind_ == LevelKind::Crossing) ads().show_banner();
    QuestionFrame q = question_frame(g.skor);
    if (q.sprite != sprite()) return;
    set_frame(q.frame);
    // The sprite's other frames belong to other levels, so the picture must not animate.
    speed = 0;
}

TypingPrompt::TypingPrompt(Game& game) : GameEntity(game, type::kKetikDisini, &spr_ketik_disini) {}

void TypingPrompt::on_create() {
    speed = 0.05;
    set_timer(kStill, 150);
}

void TypingPrompt::on_timer(int i) {
    if (i != kStill) return;
    // Sets the last of the three frames outright, whichever one the animation had reached.
    set_frame(2);
    speed = 0;
}

void place_riddle(Game& game, ScreenDef& def) {
    using namespace answer_layout;
    if (!is_answer_screen(def.name)) return;
    put<AnswerSetup>(game, def, 0, kLineY);
    const LevelKind kind = screen_kind(def.name)->kind;
    picture_kind(kind);  // refused here, at start, rather than when the screen opens
    put<QuestionPicture>(game, def, kPictureX, kPictureY, kind);
    put<TypingPrompt>(game, def, kDisplayWidth / 2.0, kPromptY);
    place_keyboard(game, def);
    place_check(game, def);
    place_share(game, def);
}
