#pragma once
// The keepers: each follows one live value and stores its high-water mark.
#include <array>
#include <memory>
#include <string_view>

#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kSkor = "o_skor";
inline constexpr std::string_view kSkorPoint = "o_skor_point";
inline constexpr std::string_view kSkorSalah = "o_skor_salah";
}  // namespace type

struct KeeperInfo {
    std::string_view type;
    std::string_view file;
    std::string_view key;
    long long GameState::*high;
    long long GameState::*live;
};

// What the player sees when progress could not be saved: a toast, once a run.
inline constexpr std::string_view kCannotSave = "Progres tidak bisa disimpan";

// Shared by the three keepers, so that a run tells of a failed save once
// however many writes fail.
struct SaveTeller {
    bool told = false;
    void tell(Messages& messages);
};

class ScoreKeeper : public GameEntity {
public:
    ScoreKeeper(Game& game, const KeeperInfo& info, std::shared_ptr<SaveTeller> teller);
    void on_create() override;  // load
    void on_frame() override;  // store a rise at once

protected:
    std::shared_ptr<SaveTeller> teller_;

private:
    const KeeperInfo& info_;
};

// o_skor also counts the hold and asks for the banner.
class ProgressKeeper : public ScoreKeeper {
public:
    ProgressKeeper(Game& game, std::shared_ptr<SaveTeller> teller);
    void on_create() override;
    void on_frame() override;  // also hears of writes the store lost later
    void on_hold_anywhere() override;
    void on_release_anywhere() override;
};

void add_keepers(Game& game);

// The three keepers and their store files, in the order the game makes them.
extern const std::array<KeeperInfo, 3> kKeepers;
extern const KeeperInfo &kProgressKeeper, &kPointKeeper, &kWrongKeeper;
