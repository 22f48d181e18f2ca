#pragma once
// The check buttons, which judge isi against jawaban, score, and advance; their
// ticks and crosses; and the continue buttons object162 and o_lanjut2.
#include <string_view>
#include <vector>

#include "core/buttons.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kCekA = "o_cek_A";
inline constexpr std::string_view kCentangBenar = "o_centang_benar";
inline constexpr std::string_view kSilangSalah = "o_silang_salah";
inline constexpr std::string_view kKonfeti = "o_konfeti";
inline constexpr std::string_view kCekA8 = "o_cek_A8";
inline constexpr std::string_view kCekAsilang = "o_cek_Asilang";
// Built and tested, but placed on no screen: every answer screen takes
// o_cek_A, o_cek_A8 or o_cek_Asilang (check_variant_for), and no screen has a
// continue button of its own; o_benar shows only with object162.
inline constexpr std::string_view kBenar = "o_benar";
inline constexpr std::string_view kCekC = "o_cek_C";
inline constexpr std::string_view kCentangBenar2 = "o_centang_benar2";
inline constexpr std::string_view kSilangSalah2 = "o_silang_salah2";
inline constexpr std::string_view kCekE = "o_cek_E";
inline constexpr std::string_view kLanjut2 = "o_lanjut2";
inline constexpr std::string_view kObject162 = "object162";
}  // namespace type

enum class CheckVariant { A, A8, Asilang, C, E };

struct CheckDef {
    std::string_view type;
    std::string_view tick, cross;  // the indicator pair it moves
    double show_x;  // where the pair is shown
    bool raise_at_check;  // skor raised in the correct Release, else in Timer 1
    // Where a correct check leads, in Timer 1: the screen it always leads
    // to; else the next level's own screen, and after the last level `after_last`.
    std::string_view always;
    std::string_view after_last;
};

const CheckDef& check_def(CheckVariant v);
// The screen a correct check leads to, skor already raised.
std::string_view advance_to(const CheckDef& def, long long skor);

class CheckButton : public GameEntity {
public:
    CheckButton(Game& game, CheckVariant variant);
    void on_create() override;
    void on_press() override;
    void on_release() override;
    void on_timer(int i) override;
    bool presses_on(int key) const override { return key == keycode::kEnter; }

    enum Timer {
        kLookBack,  // the press's animation stops
        kAdvance,  // a correct answer moves on
        kCrossAway,  // a wrong answer's cross goes
        kPark,  // one correct answer scores and advances once
    };

private:
    const CheckDef& def_;
};

// A tick or cross: no handlers; it is shown and parked by its check button.
class Indicator : public GameEntity {
public:
    Indicator(Game& game, std::string_view type, const Sprite* sprite) : GameEntity(game, type, sprite) { z = 20; }
};

// A correct answer's burst of confetti over the picture card: pieces fly out
// from round its middle and shrink away, within the wait before the advance.
// Each piece keeps to its own ray and never turns back, so that no spot sees
// more than one piece go by: far from the three flashes a second allowed.
namespace confetti {
inline constexpr int kFrames = 24;  // over 6 frames before the advance
inline constexpr int kPieces = 24;
inline constexpr double kX = 216, kY = 204;  // the card's middle, where it is shown
}  // namespace confetti

struct ConfettiPiece {
    double x, y;  // from the burst's middle
    double scale;
    int frame;  // of spr_konfeti: its colour and shape
};
// Where the pieces are in a frame of the burst, 0 to kFrames - 1.
std::vector<ConfettiPiece> confetti_pieces(int step);

// o_konfeti: parked until a correct answer shows it; it parks itself again
// kFrames later. Its frame handler counts the burst's frames.
class Confetti : public GameEntity {
public:
    static constexpr int kGone = 0;
    static constexpr int kCalmStep = 8, kCalmFrames = 12;
    explicit Confetti(Game& game);
    void start();
    void on_frame() override;
    void on_timer(int i) override;
    void on_draw() override;
    int step() const { return step_; }

private:
    int step_ = 0;
};

// The correct sign shown by object162; it cycles all the time, shown or parked.
class CorrectSign : public GameEntity {
public:
    explicit CorrectSign(Game& game);
    void on_create() override { speed = 0.03; }
};

// Continue with the correct sign: raises skor and returns to r_soal.
class Continue162 : public StandardButton {
public:
    static constexpr int kPark = 1;
    explicit Continue162(Game& game);
    bool presses_on(int key) const override { return key == keycode::kEnter; }
    void on_release() override;
    void on_timer(int i) override;
};

// Continue straight to r_soal with skor raised.
class ContinueLanjut2 : public StandardButton {
public:
    explicit ContinueLanjut2(Game& game);
    bool presses_on(int key) const override { return key == keycode::kEnter; }
    void on_release() override;
};

extern const Sprite spr_cek, spr_centang_benar, spr_silang_salah, spr_benar, spr_lanjut_soal, spr_konfeti;

// The check variant an answer screen needs for its next level to follow.
CheckVariant check_variant_for(std::string_view screen);
// Puts the screen's check button and its indicator pair, parked.
void place_check(Game& game, ScreenDef& def);
