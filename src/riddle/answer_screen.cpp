#include "riddle/answer_screen.h"

#include "core/catalogue.h"
#include "core/fonts.h"
#include "riddle/check.h"
#include "riddle/keyboard.h"

const Sprite spr_soal_soal{"spr_soal_soal", kPictureWidth, kPictureHeight, 0, 0, 96};
const Sprite spr_soal_menjumlah{"spr_soal_menjumlah", kPictureWidth, kPictureHeight, 0, 0, 8};
const Sprite spr_soal_gembok{"spr_soal_gembok", kPictureWidth, kPictureHeight, 0, 0, 8};
const Sprite spr_soal_silang{"spr_soal_silang", kPictureWidth, kPictureHeight, 0, 0, 8};

namespace {
constexpr Sprite spr_ketik_disini{"spr_ketik_disini", 200, 24, 100, 0, 3};

struct PictureKind {
    LevelKind kind;
    std::string_view type;
    const Sprite* sprite;
    int first;  // the first level of the kind
    int step;
};
const PictureKind kPictureKinds[] = {
    {LevelKind::Riddle, type::kSoalSoal, &spr_soal_soal, 1, 1},
    {LevelKind::PictureSum, type::kSoalMenjumlah, &spr_soal_menjumlah, 98, 4},
    {LevelKind::Padlock, type::kSoalGembok, &spr_soal_gembok, 99, 4},
    {LevelKind::Crossing, type::kSoalSilang, &spr_soal_silang, 100, 4},
};
const PictureKind& picture_kind(LevelKind k) {
    for (const auto& p : kPictureKinds)
        if (p.kind == k) return p;
    return kPictureKinds[0];
}
}  // namespace

int picture_level(std::string_view sprite, int frame) {
    for (const auto& p : kPictureKinds)
        if (p.sprite->name == sprite && frame >= 0 && frame < p.sprite->frames) return p.first + frame * p.step;
    return 0;
}

AnswerSetup::AnswerSetup(Game& game) : GameEntity(game, type::kKontrolSoalDanJawaban, nullptr) { z = 30; }

void AnswerSetup::on_create() {
    g.isi.clear();
    g.jawaban.clear();
    if (is_level(g.skor)) g.jawaban = game_.content.answers[static_cast<size_t>(g.skor)];
}

void AnswerSetup::on_draw() {
    DrawState& ds = world().draw_state();
    ds.align = Align::Centre;
    // In the answer's own size, which the look keeps inside the field.
    DrawState line = ds;
    line.font = font::kAnswer;
    game_.platform.renderer.text(g.isi, world().screen_width() / 2.0, y + 3, line);
    // Black in the text font, centred: the state later text relies on.
    ds.colour = kTextColour;
    ds.font = 0;
    ds.align = Align::Centre;
}

QuestionPicture::QuestionPicture(Game& game, LevelKind kind)
    : GameEntity(game, picture_kind(kind).type, picture_kind(kind).sprite), kind_(kind) {}

void QuestionPicture::on_create() {
    if (kind_ == LevelKind::PictureSum) ads().remove_banner();
    if (kind_ == LevelKind::Padlock) ads().remove_banner();
    if (kind_ == LevelKind::Crossing) ads().show_banner();
    if (!is_level(g.skor) || level_kind(static_cast<int>(g.skor)) != kind_) return;
    const PictureKind& p = picture_kind(kind_);
    set_frame(static_cast<int>((g.skor - p.first) / p.step));
    speed = 0;
}

TypingPrompt::TypingPrompt(Game& game) : GameEntity(game, type::kKetikDisini, &spr_ketik_disini) {}

void TypingPrompt::on_create() {
    speed = 0.05;
    set_timer(0, 150);
}

void TypingPrompt::on_timer(int i) {
    if (i != 0) return;
    set_frame(2);
    speed = 0;
}

void place_riddle(Game& game, ScreenDef& def) {
    using namespace answer_layout;
    if (!is_answer_screen(def.name)) return;
    LevelKind kind = is_riddle_screen(def.name) ? LevelKind::Riddle
                     : def.name == screen::kMGambar ? LevelKind::PictureSum
                     : def.name == screen::kGembok   ? LevelKind::Padlock
                                                : LevelKind::Crossing;
    put<AnswerSetup>(game, def, 0, kLineY);
    put<QuestionPicture>(game, def, kPictureX, kPictureY, kind);
    put<TypingPrompt>(game, def, kDisplayWidth / 2.0, kPromptY);
    place_keyboard(game, def);
    place_check(game, def);
}
