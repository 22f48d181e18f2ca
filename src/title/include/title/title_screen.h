#pragma once
// The title screen r_home: the title entity, its three buttons, the drifting
// background, and the wooden frame that ends the welcome sound.
#include <string_view>

#include "ads/ad_record.h"
#include "core/buttons.h"
#include "core/catalogue.h"
#include "core/game.h"

// The entity types of this part of the game, by name.
namespace type {
inline constexpr std::string_view kJudulGame = "o_judul_game";
inline constexpr std::string_view kMulai = "o_mulai";
inline constexpr std::string_view kNilai = "o_nilai";
inline constexpr std::string_view kPromosi = "o_promosi";
inline constexpr std::string_view kBingkaiKayu = "o_bingkai_kayu";
inline constexpr std::string_view kLatarHome = "o_latar_home";
inline constexpr std::string_view kSuara = "o_suara";
}  // namespace type

// The parent type of the title entity: the title card holds still when the
// screen opens and starts its shimmer 5 frames later.
class TitleCard : public GameEntity {
public:
    static constexpr int kStartMoving = 0;
    using GameEntity::GameEntity;
    void on_create() override;
    void on_timer(int i) override;
};

class TitleGame : public TitleCard {
public:
    static constexpr int kWelcome = 2;
    explicit TitleGame(Game& game);
    void on_create() override;
    void on_timer(int i) override;
    void on_hold_anywhere() override;
    void on_release_anywhere() override;

    // Kept by the title for the ad service; nothing in the game reads them.
    const AdRecord& record() const { return record_; }
    bool internet() const { return internet_; }

private:
    AdRecord record_;
    bool internet_ = false;
};

class StartButton : public StretchButton {
public:
    explicit StartButton(Game& game);
    void on_create() override { speed = calm() ? 0 : 0.05; }
    bool presses_on(int key) const override { return key == keycode::kEnter; }

protected:
    void act() override { world().goto_screen(screen::kLevel); }
};

class RateButton : public StretchButton {
public:
    explicit RateButton(Game& game);
    void on_create() override;
    void on_frame() override;
    static constexpr double kPairedX = 120, kAloneX = 216;

protected:
    void act() override;
};

class PromoButton : public StretchButton {
public:
    explicit PromoButton(Game& game);

protected:
    void act() override;
};

// o_suara: the sound switch, a speaker at the top right. A release turns the
// game's sound off or on and keeps the choice in its own store file; the
// look shows the speaker sounding or crossed out.
class SoundSwitch : public StandardButton {
public:
    explicit SoundSwitch(Game& game);
    void on_create() override;
    void on_release() override;

private:
    void show_choice();
};
extern const Sprite spr_suara_nyala, spr_suara_mati;
extern const Sprite spr_judul_game, spr_mulai;  // the name and the start button, each animated
extern const Sprite spr_nilai, spr_latar_home;

class WoodenFrame : public GameEntity {
public:
    explicit WoodenFrame(Game& game);
    void on_create() override { sound().stop(sound::kWelcome); }
};

// A tile drifting down at 0.25 pixels a frame, drawn twice so that the
// display stays covered as it wraps.
class DriftingBackground : public GameEntity {
public:
    static constexpr double kDrift = 0.25;
    explicit DriftingBackground(Game& game);
    void on_frame() override;
    void on_draw() override;
    static void draw_at(Renderer& r, double x, double y);
};

inline constexpr std::string_view kRateMessage = "Mohon beri bintang 5 ya teman";

// Where the game's name stands on the title.
inline constexpr double kTitleX = 216, kTitleY = 190;

// The app's icon: a scene of its own, the game's name on the title's ground
// as the title first shows them, so that nothing the title gains (a button,
// a switch) shows in the icon.
namespace icon_scene {
inline constexpr std::string_view kScreen = screen::kHome;  // whose backdrop it is painted on
void draw(Renderer& r);  // one whole frame of it
// The square of the display that is the icon: round the name, short of the
// start button below it.
Rect square();
}  // namespace icon_scene
