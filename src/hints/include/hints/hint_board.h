#pragma once
// The hint button, the hint board it brings into view and the close button
// that takes the board away again.
#include <string_view>

#include "ads/ad_record.h"
#include "core/buttons.h"
#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kTiraiHitam = "o_tirai_hitam";
inline constexpr std::string_view kPapanBesar = "o_papan_besar";
inline constexpr std::string_view kTutup = "o_tutup";
inline constexpr std::string_view kPetunjukA = "o_petunjuk_A";
inline constexpr std::string_view kPetunjukC = "o_petunjuk_C";
}  // namespace type

// Where the board stands: over the picture, clear of the keys, the check
// button and the hint button beside the answer field, so that a tap on the
// board never reaches a key hidden under it. The hint button stands right of
// the answer field; its text stands kHintTextRise above its centre, on the board.
namespace hint_layout {
inline constexpr double kHintX = 398, kHintY = 353;
inline constexpr double kHintTextRise = 213;
inline constexpr double kCurtainX = -2, kCurtainY = 0;  // 436 x 326: dims what the board stands over
inline constexpr double kBoardX = 25, kBoardY = 72;  // 382 x 252: 72 to 324
inline constexpr double kCloseX = 320, kCloseY = 80;  // top right of the board
// Above the level bar, the picture and the typed-answer line; the text over
// the board, and the hint button over everything so it can be pressed again.
inline constexpr int kCurtainZ = 40, kBoardZ = 41, kCloseZ = 42, kHintZ = 43;
}  // namespace hint_layout

extern const Sprite spr_petunjuk, spr_petunjuk_c, spr_tirai_hitam, spr_papan_besar, spr_tutup;

// o_petunjuk_A: each release brings the board up and raises the hint step a.
class HintButton : public StandardButton {
public:
    explicit HintButton(Game& game);
    void on_create() override;
    void on_release() override;
    void on_ad(const AdNotice& n) override;
    void on_draw() override;
    bool presses_on(int key) const override { return key == keycode::kHint; }

    // The hint step: 0 none, 1 the first hint, 2 or more the second.
    long long a = 0;
    const AdRecord& record() const { return record_; }
    // The text the button draws now, or nullptr for none.
    const std::string* hint_text() const;

private:
    AdRecord record_;
};

// o_tirai_hitam and o_papan_besar: no handlers; the hint and close buttons
// move them.
class BoardPart : public GameEntity {
public:
    BoardPart(Game& game, std::string_view type, const Sprite* sprite, int z_order);
};

// o_tutup: parks the board and clears every hint button's step. No sound.
class CloseButton : public GameEntity {
public:
    explicit CloseButton(Game& game);
    void on_create() override;
    void on_press() override;
    void on_release() override;
    void on_timer(int i) override;
    // A correct answer switches the hint button off: the board goes with it,
    // so that the confetti shows.
    void on_frame() override;
    static constexpr int kLookBack = 0;
};

// o_petunjuk_C: the standard look and nothing else.
class HintButtonC : public StandardButton {
public:
    explicit HintButtonC(Game& game);
};

// Brings the board into view, or parks it.
void show_board(World& w);
void park_board(World& w);
