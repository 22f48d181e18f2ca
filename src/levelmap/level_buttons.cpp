#include "levelmap/level_buttons.h"

#include <cmath>
#include <string_view>

#include "core/catalogue.h"
#include "core/hold_counter.h"
#include "levelmap/drag_scroller.h"
#include "levelmap/layout.h"

using namespace levelmap_layout;

// Centred origins, so that a pressed button shrinks about its middle and
// stays under the finger.
const Sprite spr_level_button{"spr_level_button", kButtonSize, kButtonSize, kButtonSize / 2, kButtonSize / 2, 3};
const Sprite spr_level_baru{"spr_level_baru",       kButtonSize + 14,       kButtonSize + 14,
                            (kButtonSize + 14) / 2, (kButtonSize + 14) / 2, 1};
const Sprite spr_level_first{"spr_level_first", kButtonSize, kButtonSize, kButtonSize / 2, kButtonSize / 2, 2};

namespace {
// The numbers, written out at compile time: 128 buttons draw theirs every
// frame.
struct NumberTexts {
    char text[kLevels + 1][4] = {};
    unsigned char length[kLevels + 1] = {};
};
constexpr NumberTexts make_number_texts() {
    NumberTexts t;
    for (int l = 0; l <= kLevels; ++l) {
        char digits[4] = {};
        int n = 0;
        for (int v = l; n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
        for (int k = 0; k < n; ++k) t.text[l][k] = digits[n - 1 - k];
        t.length[l] = static_cast<unsigned char>(n);
    }
    return t;
}
constexpr NumberTexts kNumberTexts = make_number_texts();
static_assert(kNumberTexts.length[128] == 3 && kNumberTexts.text[128][0] == '1' && kNumberTexts.text[7][0] == '7');

std::string_view number_text(int level) { return {kNumberTexts.text[level], kNumberTexts.length[level]}; }

// The number is part of the button's look: it shrinks with the button.
void draw_number(Entity& e, int level, bool open) {
    e.draw_self();
    int size = e.yscale == 1 ? number_size(level) : static_cast<int>(std::lround(number_size(level) * e.yscale));
    e.world().platform().renderer.label(number_text(level), e.x, e.y + kNumberDrop * e.yscale, size,
                                        open ? kNumberOpen : kNumberLocked);
}

// The newest open level wears a ring under its tile, so that it stands out
// from the solved ones of the same colour; it shrinks with the button.
void draw_newest_mark(Entity& e) {
    e.world().platform().renderer.sprite(spr_level_baru, 0, e.x, e.y, e.xscale, e.yscale);
}

// The button whose countdown to its level's screen is running, if any. Once
// a tap has chosen a level, every other button ignores taps until that screen
// opens: a later tap would set skor to its own level while the earlier
// button's screen opens, and play would go on one level off from its screen.
const LevelButton* counting_down(World& w) {
    for (const auto& e : w.entities())
        if (const auto* b = dynamic_cast<const LevelButton*>(e.get()); b && b->timer(LevelButton::kOpen) > 0) return b;
    return nullptr;
}

bool another_counting_down(const Entity& self) {
    const LevelButton* b = counting_down(self.world());
    return b && b != &self;
}
}  // namespace

LevelButton::LevelButton(Game& game, int level)
    : ShrinkButton(game, level_button_type(level), &spr_level_button), level_(level) {}

void LevelButton::on_create() {
    speed = 0;
    set_frame(2);
    // The unlock test once more, so that an open level shows its open look even
    // when the map opens after this frame's Frame handlers have run.
    on_frame();
}

void LevelButton::on_frame() {
    if (g.high >= level_) {
        speed = 0;
        set_frame(0);
    }
}

void LevelButton::on_press() {
    if (another_counting_down(*this)) return;
    ShrinkButton::on_press();
}

void LevelButton::on_release() {
    if (another_counting_down(*this)) return;
    // The end of a drag opens nothing; the map followed the finger, so this
    // is mostly the button the drag began on, and it looks untouched again.
    if (press_strayed(world())) {
        xscale = yscale = 1;
        return;
    }
    ShrinkButton::on_release();
    // Held too long for a tap: only the click.
    if (g.klik >= kDragHold) return;
    xscale = yscale = 1;
    if (g.high >= level_) {
        set_timer(kOpen, 20);
        g.skor = level_;
    } else {
        game_.platform.messages.show(kLocked, false);
    }
}

void LevelButton::on_timer(int i) {
    if (i == kOpen) world().goto_screen(level_screen(level_));
}

bool LevelButton::presses_on(int key) const { return key == keycode::kEnter && level_ == newest_open_level(g.high); }

void LevelButton::on_draw() {
    if (level_ == newest_open_level(g.high) && frame() != 2) draw_newest_mark(*this);
    draw_number(*this, level_, frame() != 2);
}

FirstLevelButton::FirstLevelButton(Game& game) : StandardButton(game, level_button_type(1), &spr_level_first) {}

void FirstLevelButton::on_press() {
    if (another_counting_down(*this)) return;
    StandardButton::on_press();
}

void FirstLevelButton::on_release() {
    if (another_counting_down(*this)) return;
    if (press_strayed(world())) {  // the end of a drag: untouched again, and nothing opens
        look_idle();
        return;
    }
    release_look();
    if (g.klik < kFirstLevelTapHold) {
        g.skor = 1;
        world().goto_screen(level_screen(1));
    } else {
        game_.platform.messages.show(kLocked, true);
    }
}

bool FirstLevelButton::presses_on(int key) const { return key == keycode::kEnter && newest_open_level(g.high) == 1; }

void FirstLevelButton::on_draw() {
    if (newest_open_level(g.high) == 1) draw_newest_mark(*this);
    draw_number(*this, 1, true);
}
