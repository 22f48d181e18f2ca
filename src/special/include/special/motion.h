#pragma once
// The motion screen r_gerak: a moving picture that the hold button freezes,
// and a continue button that scores the level and moves on.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "core/buttons.h"
#include "core/catalogue.h"
#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kTahanGerak = "o_tahan_gerak";
inline constexpr std::string_view kLanjut = "o_lanjut";
}  // namespace type

// The picture stands where the answer screens' does (its sprite is drawn 16
// right of x = 20, so the box is centred), the level's line of what to look
// for below it, the line that says what holding does, then the hold button,
// and the continue button where the check button stands on an answer screen.
namespace motion_layout {
inline constexpr double kPictureShownX = 20, kPictureY = 84;
inline constexpr double kPictureShift = 16;
inline constexpr double kCaptionY = 334;  // top of the level's caption
inline constexpr std::uint32_t kCaptionColour = 0x4A2A8C;
inline constexpr double kInstructionY = 378;  // centre of the one-line instruction
inline constexpr double kHoldX = 216, kHoldY = 440;  // centre of the hold button
inline constexpr double kContinueX = 216, kContinueY = 690;  // centre of the continue button
}  // namespace motion_layout

inline constexpr int kMotionPictures = kind_info(LevelKind::Motion).count;

// Picture number n (1 to 8) is that of the n-th motion level; 0 for a level
// that has no motion picture.
constexpr int motion_picture(long long level) { return kind_number(kind_info(LevelKind::Motion), level); }
constexpr int motion_level(int picture) { return kind_level(kind_info(LevelKind::Motion), picture); }

// The sprites spr_soal_gerak_1 to _8, one frame per frame of the level's
// picture in the content; filled from the content when the screen is built.
const std::array<Sprite, kMotionPictures>& motion_sprites();
void build_motion_sprites(const Content& content);
// The level whose picture a frame of a motion sprite shows, or 0. The window
// draws that frame from content.pictures[level].frames[frame].
int motion_picture_level(std::string_view sprite, int frame);

// o_soal_gerak_1 to o_soal_gerak_8.
class MotionPicture : public GameEntity {
public:
    MotionPicture(Game& game, int number);
    void on_create() override;

private:
    int number_;
};

// o_tahan_gerak: holding it freezes the pictures and silences the loop. It
// also writes, under the picture, what the level's picture has to find.
class HoldButton : public GameEntity {
public:
    explicit HoldButton(Game& game);
    void on_create() override;
    void on_frame() override;
    void on_draw() override;
    void on_press() override;
    void on_release() override;
    // Space holds it, as a finger would.
    bool presses_on(int key) const override { return key == '_'; }
    // The level is won and about to be left: a release no longer starts the
    // loop again.
    void silence();

private:
    bool silenced_ = false;
};

// o_lanjut: acts once; the level is left 20 frames after the release.
class ContinueButton : public StandardButton {
public:
    static constexpr int kPark = 1;
    explicit ContinueButton(Game& game);
    bool presses_on(int key) const override { return key == keycode::kEnter; }
    void on_release() override;
    void on_timer(int i) override;
};

std::string_view motion_picture_type(int number);
