#pragma once
// The header bar of the level map: the page selector (two arrows and the page
// picture) and the two pulsing badges.
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kSetUp = "o_set_up";
inline constexpr std::string_view kSetDown = "o_set_down";
inline constexpr std::string_view kAllLevel = "o_all_level";
inline constexpr std::string_view kLevel1 = "o_level_1";
inline constexpr std::string_view kLevel2 = "o_level_2";
}  // namespace type

inline constexpr std::string_view kPageSound = sound::kKeyLevel;

// o_set_up (step +1, at most 4) and o_set_down (step -1, at least 1).
class PageArrow : public GameEntity {
public:
    PageArrow(Game& game, int step);
    void on_create() override;
    void on_press() override;
    void on_release() override;

private:
    int step_;
};

// o_all_level: frames 0 to 3 show pages 1 to 4; page 1 each time the map opens.
class PagePicture : public GameEntity {
public:
    explicit PagePicture(Game& game);
    void on_create() override;
};

// A badge whose scale grows and shrinks by 0.003 a frame between 1 and 1.048,
// forever. The scale is worked out afresh from a whole count of steps, so no
// rounding piles up however long it runs.
class PulseBadge : public GameEntity {
public:
    static constexpr double kStep = 0.003;
    static constexpr double kTop = 1.05;
    static constexpr int kPulse = 0;  // one step of the pulse
    PulseBadge(Game& game, std::string_view type);
    void on_create() override;
    void on_timer(int i) override;

    double cb = 0;  // 0 growing, 1 shrinking

private:
    void set_scale(int steps);
    double base_ = 1;  // the scale the step count is counted from
    int steps_ = 0;
};

// o_level_1: frame 1 once pressed, for the rest of the visit.
class FirstBadge : public PulseBadge {
public:
    explicit FirstBadge(Game& game);
    void on_press() override;
};

// o_level_2: locked look until level 21 is reached.
class SecondBadge : public PulseBadge {
public:
    explicit SecondBadge(Game& game);
    void on_create() override;
    void on_frame() override;
};

extern const Sprite spr_page_arrow_up, spr_page_arrow_down, spr_all_level, spr_level_badge;
