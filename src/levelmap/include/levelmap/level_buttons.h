#pragma once
// The 128 level buttons of the level map. Most drags of the map begin and end
// on some button, so a button acts only on a tap: a release whose press stayed
// where it went down (the drag scroller knows) and was short (the hold
// counter klik).
#include "core/buttons.h"

inline constexpr std::string_view kLocked = "Terkunci";

// Levels 2 to 128: locked look until high reaches the level, shrink feedback,
// and the level's screen 20 frames after a passing tap. While that countdown
// runs, every other level button ignores taps.
class LevelButton : public ShrinkButton {
public:
    LevelButton(Game& game, int level);
    void on_create() override;
    void on_frame() override;
    void on_press() override;
    void on_release() override;
    void on_timer(int i) override;
    void on_draw() override;
    // Enter opens the newest open level.
    bool presses_on(int key) const override;
    int level() const { return level_; }
    static constexpr int kOpen = 0;  // the countdown to the level's screen

private:
    int level_;
};

// Level 1: always open, standard feedback, a longer bound, and the change to
// its screen at once.
class FirstLevelButton : public StandardButton {
public:
    explicit FirstLevelButton(Game& game);
    void on_press() override;
    void on_release() override;
    void on_draw() override;
    bool presses_on(int key) const override;
};

extern const Sprite spr_level_button;  // frame 0 open, 2 locked
extern const Sprite spr_level_first;  // frame 0 open, 1 pressed
extern const Sprite spr_level_baru;  // the ring round the newest open level

// The colour and size of the level number drawn on a button. Three digits
// are set smaller to fit the tile; the number sits a little below the face's
// middle, leaving the top right corner to the padlock of a locked level.
inline constexpr std::uint32_t kNumberOpen = 0x1A1A1A;
inline constexpr std::uint32_t kNumberLocked = 0x3A4250;
inline constexpr int kNumberSize = 22, kThreeDigitSize = 18;
inline constexpr double kNumberDrop = 3;
constexpr int number_size(int level) { return level >= 100 ? kThreeDigitSize : kNumberSize; }
