#include "special/motion.h"

#include <algorithm>

#include "core/fonts.h"

namespace {
constexpr std::string_view kLoop = sound::kGerak;
constexpr std::array<std::string_view, kMotionPictures> kTypes = {
    "o_soal_gerak_1", "o_soal_gerak_2", "o_soal_gerak_3", "o_soal_gerak_4",
    "o_soal_gerak_5", "o_soal_gerak_6", "o_soal_gerak_7", "o_soal_gerak_8",
};
constexpr std::array<std::string_view, kMotionPictures> kSpriteNames = {
    "spr_soal_gerak_1", "spr_soal_gerak_2", "spr_soal_gerak_3", "spr_soal_gerak_4",
    "spr_soal_gerak_5", "spr_soal_gerak_6", "spr_soal_gerak_7", "spr_soal_gerak_8",
};
constexpr Sprite spr_tahan_gerak{"spr_tahan_gerak", 200, 72, 100, 36, 2};
constexpr Sprite spr_lanjut{"spr_lanjut", 200, 60, 100, 30, 3};

std::array<Sprite, kMotionPictures>& sprites() {
    static std::array<Sprite, kMotionPictures> table = [] {
        std::array<Sprite, kMotionPictures> t{};
        for (int i = 0; i < kMotionPictures; ++i)
            t[static_cast<size_t>(i)] = Sprite{kSpriteNames[static_cast<size_t>(i)],
                                               kPictureWidth,
                                               kPictureHeight,
                                               -static_cast<int>(motion_layout::kPictureShift),
                                               0,
                                               1};
        return t;
    }();
    return table;
}

void set_all_speeds(World& w, double speed) {
    for (std::string_view type : kTypes) w.each(type, [speed](Entity& e) { e.speed = speed; });
}
}  // namespace

std::string_view motion_picture_type(int number) { return kTypes.at(static_cast<size_t>(number - 1)); }

const std::array<Sprite, kMotionPictures>& motion_sprites() { return sprites(); }

void build_motion_sprites(const Content& content) {
    for (int n = 1; n <= kMotionPictures; ++n) {
        size_t frames = content.pictures[static_cast<size_t>(motion_level(n))].frames.size();
        // A picture without frames still needs one to animate over.
        sprites()[static_cast<size_t>(n - 1)].frames = static_cast<int>(std::max<size_t>(frames, 1));
    }
}

int motion_picture_level(std::string_view sprite, int frame) {
    for (int n = 1; n <= kMotionPictures; ++n) {
        const Sprite& s = sprites()[static_cast<size_t>(n - 1)];
        if (s.name == sprite) return frame >= 0 && frame < s.frames ? motion_level(n) : 0;
    }
    return 0;
}

// Pictures 2 to 8 run at the runtime's default speed of one sprite frame per
// game frame; only the first has a Create that sets its own.
MotionPicture::MotionPicture(Game& game, int number)
    : GameEntity(game, kTypes.at(static_cast<size_t>(number - 1)), &sprites().at(static_cast<size_t>(number - 1))),
      number_(number) {
    speed = 1;
}

void MotionPicture::on_create() {
    if (number_ == 1) speed = 1.1;
}

HoldButton::HoldButton(Game& game) : GameEntity(game, type::kTahanGerak, &spr_tahan_gerak) {}

void HoldButton::on_create() {
    set_frame(0);
    speed = 0;
    sound().play(kLoop, true, 1);
    ads().show_banner();
}

void HoldButton::on_frame() {
    if (int n = motion_picture(g.skor))
        world().each(kTypes[static_cast<size_t>(n - 1)], [](Entity& e) { e.x = motion_layout::kPictureShownX; });
}

// In a drawing state of its own: the shared one is left as the rules set it.
void HoldButton::on_draw() {
    draw_self();
    if (!motion_picture(g.skor)) return;
    const std::string& caption = game_.content.captions[static_cast<size_t>(g.skor)];
    if (caption.empty()) return;
    DrawState own{motion_layout::kCaptionColour, font::kSmall, Align::Centre};
    game_.platform.renderer.text(caption, world().screen_width() / 2.0, motion_layout::kCaptionY, own);
}

void HoldButton::on_press() {
    set_frame(1);
    speed = 0;
    sound().stop(kLoop);
    set_all_speeds(world(), 0);
}

void HoldButton::on_release() {
    set_frame(0);
    speed = 0;
    // A fresh loop from its start. The press stopped the loop already, unless
    // the press began elsewhere: then the running loop is stopped here, so
    // that two loops never play at once.
    sound().stop(kLoop);
    if (!silenced_) sound().play(kLoop, true, 1);
    set_all_speeds(world(), 0.8);
}

void HoldButton::silence() { silenced_ = true; }

ContinueButton::ContinueButton(Game& game) : StandardButton(game, type::kLanjut, &spr_lanjut) {}

void ContinueButton::on_release() {
    release_look();
    set_timer(kPark, 1);
    // The loop belongs to this screen: once the level is won it is not heard
    // again, neither in the frames before the change nor on the next screen.
    sound().stop(kLoop);
    world().each(type::kTahanGerak, [](Entity& e) { static_cast<HoldButton&>(e).silence(); });
}

void ContinueButton::on_timer(int i) {
    if (i == kPark) {
        World::park(*this);  // one frame later, so that it cannot act twice
    } else if (i == kSettle) {
        look_idle();
        g.skor += 1;
        score_level_won(g);
        world().goto_screen(next_level_screen(g.skor));
    }
}
