#include "riddle/check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/catalogue.h"
#include "hints/hint_board.h"
#include "riddle/answer_screen.h"

const Sprite spr_cek{"spr_cek", 200, 60, 100, 30, 2};
// Centred on the x they are shown at, so that the first pair stands left of
// the answer field, clear of it and of the picture above.
const Sprite spr_centang_benar{"spr_centang_benar", 48, 48, 24, 24, 1};
const Sprite spr_silang_salah{"spr_silang_salah", 48, 48, 24, 24, 1};
const Sprite spr_benar{"spr_benar", 64, 64, 0, 0, 4};
const Sprite spr_lanjut_soal{"spr_lanjut_soal", 120, 56, 60, 28, 2};
// One piece of confetti: seven colours as dots, then as strips.
const Sprite spr_konfeti{"spr_konfeti", 12, 12, 6, 6, 14};

namespace {
constexpr double kFirstPairX = 34, kSecondPairX = 54, kCorrectSignX = 31;

// Every check but o_cek_E goes on to the next level's own screen; they part
// only after the last level: o_cek_A returns to the map, the others show the
// results. o_cek_E always returns to r_soal.
const CheckDef kChecks[] = {
    {type::kCekA, type::kCentangBenar, type::kSilangSalah, kFirstPairX, false, {}, screen::kLevel},
    {type::kCekA8, type::kCentangBenar, type::kSilangSalah, kFirstPairX, false, {}, screen::kSkor},
    {type::kCekAsilang, type::kCentangBenar, type::kSilangSalah, kFirstPairX, false, {}, screen::kSkor},
    {type::kCekC, type::kCentangBenar2, type::kSilangSalah2, kSecondPairX, true, {}, screen::kSkor},
    {type::kCekE, type::kCentangBenar2, type::kSilangSalah2, kSecondPairX, true, screen::kSoal[0], {}},
};

void move_all(World& w, std::string_view type, double x) {
    w.each(type, [x](Entity& e) { e.x = x; });
}
}  // namespace

const CheckDef& check_def(CheckVariant v) { return kChecks[static_cast<int>(v)]; }

std::string_view advance_to(const CheckDef& def, long long skor) {
    if (!def.always.empty()) return def.always;
    return is_level(skor) ? level_screen(static_cast<int>(skor)) : def.after_last;
}

CheckButton::CheckButton(Game& game, CheckVariant variant)
    : GameEntity(game, check_def(variant).type, &spr_cek), def_(check_def(variant)) {}

void CheckButton::on_create() {
    set_frame(0);
    speed = 0;
}

// No pressed frame: the press only stops the animation and the click.
void CheckButton::on_press() {
    speed = 0;
    sound().stop(kClick);
}

void CheckButton::on_release() {
    sound().play(kClick, false, 1);
    speed = 0.3;
    set_timer(kLookBack, 5);
    // Exact comparison: case, "_" and leading zeros all count.
    if (g.isi == g.jawaban) {
        move_all(world(), def_.tick, def_.show_x);
        sound().stop_all();
        sound().play(sound::kBenar, false, 0);
        score_level_won(g);
        set_timer(kAdvance, 30);
        if (def_.raise_at_check) g.skor += 1;
        set_timer(kPark, 1);
        world().switch_off(type::kPetunjukA);
        world().each(type::kKonfeti, [](Entity& e) {
            if (auto* c = dynamic_cast<Confetti*>(&e)) c->start();
        });
    } else {
        score_wrong_answer(g);
        move_all(world(), def_.cross, def_.show_x);
        sound().play(sound::kSalah, false, 0);
        set_timer(kCrossAway, 30);
    }
}

void CheckButton::on_timer(int i) {
    switch (i) {
        case kLookBack:
            set_frame(0);
            speed = 0;
            break;
        case kAdvance:
            move_all(world(), def_.tick, World::kParkedX);
            if (!def_.raise_at_check) g.skor += 1;
            world().goto_screen(advance_to(def_, g.skor));
            break;
        case kCrossAway: move_all(world(), def_.cross, World::kParkedX); break;
        case kPark: World::park(*this); break;
    }
}

std::vector<ConfettiPiece> confetti_pieces(int step) {
    using confetti::kPieces;
    const double t = std::clamp(static_cast<double>(step) / (confetti::kFrames - 1), 0.0, 1.0);
    const double out = 1 - (1 - t) * (1 - t);  // fast at first, slowing down
    std::vector<ConfettiPiece> pieces;
    for (int i = 0; i < kPieces; ++i) {
        // Rays evenly round, each piece a length of its own; they start apart
        // (54 units out: rays 15 degrees apart are 14 units apart there), so
        // that no two pieces ever cover the same spot.
        const double golden = std::fmod(i * 0.618034, 1.0);
        const double angle = 2 * std::numbers::pi * (i + 0.3 * golden) / kPieces;
        const double from = 54, to = 130 + 70 * golden;
        const double d = from + (to - from) * out;
        const double scale = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3 * 0.7;
        // Wider than tall, as the card is.
        pieces.push_back({d * std::cos(angle), 0.72 * d * std::sin(angle), scale, i % 14});
    }
    return pieces;
}

Confetti::Confetti(Game& game) : GameEntity(game, type::kKonfeti, &spr_konfeti) { z = 35; }

void Confetti::start() {
    x = confetti::kX;
    y = confetti::kY;
    step_ = -1;  // the frame handler of this same frame makes it 0
    set_timer(kGone, confetti::kFrames);
}

void Confetti::on_frame() {
    // Calm, the burst is one still scatter, shown briefly.
    if (calm()) {
        if (step_ < 0) step_ = kCalmStep, set_timer(kGone, kCalmFrames);
        return;
    }
    if (x != World::kParkedX && step_ < confetti::kFrames - 1) ++step_;
}

void Confetti::on_timer(int i) {
    if (i == kGone) World::park(*this);
}

void Confetti::on_draw() {
    if (x == World::kParkedX) return;
    Renderer& r = game_.platform.renderer;
    for (const ConfettiPiece& p : confetti_pieces(step_))
        r.sprite(spr_konfeti, p.frame, x + p.x, y + p.y, p.scale, p.scale);
}

CorrectSign::CorrectSign(Game& game) : GameEntity(game, type::kBenar, &spr_benar) { z = 20; }

Continue162::Continue162(Game& game) : StandardButton(game, type::kObject162, &spr_lanjut_soal) {}

void Continue162::on_release() {
    g.skor += 1;
    move_all(world(), type::kBenar, kCorrectSignX);
    release_look();
    set_timer(kPark, 1);
}

void Continue162::on_timer(int i) {
    if (i == kPark) {
        World::park(*this);  // one release advances once
    } else if (i == kSettle) {
        look_idle();
        move_all(world(), type::kBenar, World::kParkedX);
        world().goto_screen(screen::kSoal[0]);
    }
}

ContinueLanjut2::ContinueLanjut2(Game& game) : StandardButton(game, type::kLanjut2, &spr_lanjut_soal) {}

void ContinueLanjut2::on_release() {
    release_look();
    world().goto_screen(screen::kSoal[0]);
    g.skor += 1;
}

CheckVariant check_variant_for(std::string_view screen) {
    if (screen == screen::kSoal[7]) return CheckVariant::A8;
    if (screen == screen::kSilang) return CheckVariant::Asilang;
    return CheckVariant::A;
}

// Each answer screen gets its check button (o_cek_A8 on r_soal8 and
// o_cek_Asilang on r_silang, by their names; o_cek_A elsewhere) and its
// indicator pair, parked: nothing parks them when a screen opens.
void place_check(Game& game, ScreenDef& def) {
    using namespace answer_layout;
    if (!is_answer_screen(def.name)) return;
    const CheckDef& c = check_def(check_variant_for(def.name));
    put<Indicator>(game, def, World::kParkedX, kIndicatorY, c.tick, &spr_centang_benar);
    put<Indicator>(game, def, World::kParkedX, kIndicatorY, c.cross, &spr_silang_salah);
    put<CheckButton>(game, def, kCheckX, kCheckY, check_variant_for(def.name));
    put<Confetti>(game, def, World::kParkedX, confetti::kY);
}
