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

// Where the results stand: the texts on the card under the trophy, and the
// button to the level map below it.
namespace results_layout {
inline constexpr double kTextY = 260;
inline constexpr double kMapButtonX = 216, kMapButtonY = 536;
}  // namespace results_layout

class ResultsText : public GameEntity {
public:
    explicit ResultsText(Game& game);
    void on_draw() override;
};
