#pragma once
// The results screen r_SKOR: the last level solved and the wrong-answer verdict.
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kLihatSkor = "o_lihat_skor";
}  // namespace type

inline constexpr std::string_view kResultsHeading = "Berikut Skor Terakhirmu:";
inline constexpr std::string_view kResultsNote = "Keterangan Tambahan:";
inline constexpr std::string_view kNeverWrong = "MANTAP. TIDAK PERNAH SALAH";
inline constexpr std::string_view kOnceWrong = "PERNAH SALAH";

class ResultsText : public GameEntity {
public:
    explicit ResultsText(Game& game);
    void on_draw() override;
};
