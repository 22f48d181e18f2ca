#pragma once
// The back-key entities, and o_next, which moves on to the next screen.
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kKeluar = "o_keluar";
inline constexpr std::string_view kBack = "o_back";
inline constexpr std::string_view kBackToLevel = "o_back_to_level";
inline constexpr std::string_view kBackRestartPoint = "o_back_restart_point";
// Built and tested, but placed on no screen: every level's back key leads to
// the map, and nothing moves on by a bare next-screen entity.
inline constexpr std::string_view kBackToSoal = "o_back_to_soal";
inline constexpr std::string_view kNext = "o_next";
}  // namespace type

enum class BackKind { Keluar, Back, ToSoal, ToLevel, RestartPoint };

// Each back kind and its entity type: the one list of them, which the back
// button of a level screen goes through too.
struct BackKindType {
    BackKind kind;
    std::string_view type;
};
inline constexpr BackKindType kBackKinds[] = {
    {BackKind::Keluar, type::kKeluar},
    {BackKind::Back, type::kBack},
    {BackKind::ToSoal, type::kBackToSoal},
    {BackKind::ToLevel, type::kBackToLevel},
    {BackKind::RestartPoint, type::kBackRestartPoint},
};

class BackKey : public GameEntity {
public:
    BackKey(Game& game, BackKind kind);
    void on_create() override;
    void on_back() override;

private:
    BackKind kind_;
};

class NextScreen : public GameEntity {
public:
    explicit NextScreen(Game& game);
    void on_release() override { world().goto_next(); }
    void on_draw() override {}  // no look
};

std::string_view back_key_type(BackKind kind);
