#include "title/title_screen.h"

#include "ads/ad_setup.h"
#include "core/hold_counter.h"
#include "core/settings.h"
#include "core/sound_choice.h"

const Sprite spr_judul_game{"spr_judul_game", 360, 160, 180, 80, 4};
const Sprite spr_mulai{"spr_mulai", 200, 72, 100, 36, 4};
const Sprite spr_nilai{"spr_nilai", 160, 64, 80, 32, 1};
const Sprite spr_latar_home{"spr_latar_home", 432, 768, 0, 0, 1};

namespace {
constexpr Sprite spr_promosi{"spr_promosi", 160, 64, 80, 32, 1};
constexpr Sprite spr_bingkai_kayu{"spr_bingkai_kayu", 432, 40, 0, 0, 1};
}  // namespace

// Frame 1 pressed, 2 and 3 the glow of a release, as the other standard buttons.
const Sprite spr_suara_nyala{"spr_suara_nyala", 56, 56, 28, 28, 4};
const Sprite spr_suara_mati{"spr_suara_mati", 56, 56, 28, 28, 4};

void TitleCard::on_create() {
    set_frame(0);
    speed = 0;
}

void TitleCard::on_timer(int i) {
    if (i == kStartMoving && !calm()) speed = 0.1;
}

TitleGame::TitleGame(Game& game) : TitleCard(game, type::kJudulGame, &spr_judul_game) {}

void TitleGame::on_create() {
    sound().stop_all();
    set_timer(kWelcome, 15);
    g.isi.clear();
    g.jawaban.clear();
    g.skor = 0;
    g.level = 0;
    g.klik = 0;
    set_up_ads(ads(), game_.platform.os);
    TitleCard::on_create();
    // A fresh record, no notification yet: empty texts, zeros, and -1 for
    // "no error code" (the number a record holds for every non-failure).
    record_ = AdRecord{};
    internet_ = ads().has_internet();
    set_timer(kStartMoving, 5);
}

void TitleGame::on_timer(int i) {
    if (i == kWelcome)
        sound().play(sound::kWelcome, false, 1);
    else
        TitleCard::on_timer(i);
}

void TitleGame::on_hold_anywhere() { count_hold(g); }
void TitleGame::on_release_anywhere() { end_hold(g); }

StartButton::StartButton(Game& game) : StretchButton(game, type::kMulai, &spr_mulai) {}

RateButton::RateButton(Game& game) : StretchButton(game, type::kNilai, &spr_nilai) {}

void RateButton::on_create() { world().switch_off(type::kPromosi); }

// Switched on again every frame while high is past 2: the promotion is
// offered from the first frame once level 3 has been reached.
// Alone, before the promotion is offered, the rate button stands in the middle.
void RateButton::on_frame() {
    if (g.high > 2) world().switch_on(type::kPromosi);
    x = g.high > 2 ? kPairedX : kAloneX;
}

void RateButton::act() {
    game_.platform.messages.show(kRateMessage, false);
    game_.platform.links.open(settings::kRateLink);
}

PromoButton::PromoButton(Game& game) : StretchButton(game, type::kPromosi, &spr_promosi) {}

void PromoButton::act() { game_.platform.links.open(settings::kPromoLink); }

SoundSwitch::SoundSwitch(Game& game) : StandardButton(game, type::kSuara, &spr_suara_nyala) {}

void SoundSwitch::on_create() {
    StandardButton::on_create();
    sound().on = load_sound_choice(game_.platform.store);
    show_choice();
}

void SoundSwitch::on_release() {
    const bool on = !sound().on;
    sound().on = on;
    // Off means silent at once: the welcome sound too, if it is still playing.
    if (!on) sound().stop_all();
    save_sound_choice(game_.platform.store, on);
    show_choice();
    release_look();  // its click is the first sound heard again, or none
}

void SoundSwitch::show_choice() { set_sprite(sound().on ? &spr_suara_nyala : &spr_suara_mati); }

WoodenFrame::WoodenFrame(Game& game) : GameEntity(game, type::kBingkaiKayu, &spr_bingkai_kayu) { z = -50; }

DriftingBackground::DriftingBackground(Game& game) : GameEntity(game, type::kLatarHome, &spr_latar_home) { z = -100; }

void DriftingBackground::on_frame() {
    if (calm()) return;
    y += kDrift;
    if (y >= spr_latar_home.height) y -= spr_latar_home.height;
}

void DriftingBackground::on_draw() { draw_at(game_.platform.renderer, x, y); }

void DriftingBackground::draw_at(Renderer& r, double x, double y) {
    r.sprite(spr_latar_home, 0, x, y, 1, 1);
    r.sprite(spr_latar_home, 0, x, y - spr_latar_home.height, 1, 1);
}
