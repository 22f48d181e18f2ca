#include "riddle/keyboard.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "riddle/answer_screen.h"

// Keys a thumb can hit: ten across the whole 432, each 41 wide with a gap of
// 2.2, as wide as a row of ten allows.
const Sprite spr_key{"spr_key", 41, 52, 20, 26, 2};
const Sprite spr_key_lebar{"spr_key_lebar", 84, 52, 42, 26, 2};
const Sprite spr_key_spasi{"spr_key_spasi", 214, 52, 107, 26, 2};

namespace {
constexpr double kPitchX = kDisplayWidth / 10.0, kPitchY = 56;
constexpr std::size_t kLetterLimit = 30, kSpaceLimit = 35;
constexpr int kLabelSize = 24;

constexpr std::string_view kLetterTypes[26] = {
    "o_key_A", "o_key_B", "o_key_C", "o_key_D", "o_key_E", "o_key_F", "o_key_G", "o_key_H", "o_key_I",
    "o_key_J", "o_key_K", "o_key_L", "o_key_M", "o_key_N", "o_key_O", "o_key_P", "o_key_Q", "o_key_R",
    "o_key_S", "o_key_T", "o_key_U", "o_key_V", "o_key_W", "o_key_X", "o_key_Y", "o_key_Z"};
constexpr std::string_view kDigitTypes[10] = {"o_key_angka_0", "o_key_angka_1", "o_key_angka_2", "o_key_angka_3",
                                              "o_key_angka_4", "o_key_angka_5", "o_key_angka_6", "o_key_angka_7",
                                              "o_key_angka_8", "o_key_angka_9"};
constexpr std::string_view kLabels = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::array<KeyDef, 38> make_keys() {
    std::array<KeyDef, 38> keys{};
    for (int i = 0; i < 26; ++i)
        keys[i] = {kLetterTypes[i], static_cast<char>('A' + i), kLetterLimit, kClick, kLabels.substr(i, 1)};
    for (int i = 0; i < 10; ++i)
        keys[26 + i] = {kDigitTypes[i], static_cast<char>('0' + i), kLetterLimit, kClick, kLabels.substr(26 + i, 1)};
    keys[36] = {"o_spasi", '_', kSpaceLimit, kClick, "_"};
    keys[37] = {"o_hapus", 0, 0, kKeyLevelSound, "<"};
    return keys;
}
const std::array<KeyDef, 38>& keys() {
    static const auto table = make_keys();
    return table;
}

// A row of the layout: each entry a character to type ('<' deletes, ' ' is an
// empty slot) and how many slots it spans.
struct Slot {
    char ch;
    int span;
};
using Row = std::vector<Slot>;

Row letters(std::string_view s) {
    Row r;
    for (char c : s) r.push_back({c, 1});
    return r;
}

const Sprite* sprite_for(int span) {
    if (span >= 5) return &spr_key_spasi;
    if (span >= 2) return &spr_key_lebar;
    return &spr_key;
}

void put_rows(Game& game, ScreenDef& def, const std::vector<Row>& rows) {
    double top = answer_layout::kKeysTop;
    for (const Row& row : rows) {
        int slots = 0;
        for (const Slot& s : row) slots += s.span;
        // Centre the row on the display; a slot is one key and its gap.
        double left = kDisplayWidth / 2.0 - slots * kPitchX / 2.0;
        for (const Slot& s : row) {
            double cx = left + s.span * kPitchX / 2.0;
            left += s.span * kPitchX;
            if (s.ch == ' ') continue;
            put<Key>(game, def, cx, top + 26, key_labelled(s.ch), sprite_for(s.span));
        }
        top += kPitchY;
    }
}
}  // namespace

const KeyDef* find_key(std::string_view type) {
    for (const KeyDef& k : keys())
        if (k.type == type) return &k;
    return nullptr;
}

const KeyDef* key_for(char ch) {
    for (const KeyDef& k : keys())
        if (k.ch == ch && ch != 0) return &k;
    return nullptr;
}

const KeyDef& delete_key() { return keys()[37]; }

const KeyDef* key_labelled(char c) { return c == '<' ? &delete_key() : key_for(c); }

Key::Key(Game& game, const KeyDef* def, const Sprite* sprite)
    : StandardButton(game, def->type, sprite, def->sound), def_(def) {}

void Key::on_press() {
    StandardButton::on_press();
    held_ = 0;
    repeated_ = false;
}

void Key::on_frame() {
    if (held_ < 0 || def_->ch != 0) return;
    const World& w = world();
    if (!w.pointer_held() || !area().contains(w.pointer_x(), w.pointer_y())) {
        held_ = -1;  // the finger left the key: no repeat, and its release is elsewhere
        return;
    }
    ++held_;
    if (held_ >= kRepeatAfter && (held_ - kRepeatAfter) % kRepeatEvery == 0 && !g.isi.empty()) {
        g.isi.pop_back();
        repeated_ = true;
        sound().stop(click_);
        sound().play(click_, false, 1);
    }
}

void Key::on_release() {
    const bool repeated = repeated_ && held_ >= 0;
    held_ = -1;
    repeated_ = false;
    if (def_->ch == 0) {
        if (!g.isi.empty() && !repeated) g.isi.pop_back();
    } else if (g.isi.size() < def_->limit) {
        g.isi.push_back(def_->ch);
    }
    release_look();  // sound and animation whether or not the text changed
}

void Key::on_draw() {
    draw_self();
    Rect a = area();
    game_.platform.renderer.label(def_->label, a.centre_x(), a.centre_y(), kLabelSize, kKeyLabelColour);
}

// The rows of each typed kind's keyboard, the letters in the order of a
// phone keyboard. Riddle answers are words joined by "_"; the padlock's are
// three digits or three letters; the picture sum and the crossing are
// numbers, typed on a digit pad of wide keys. A kind without its rows is
// refused when the screens are built.
static std::vector<Row> keyboard_rows(LevelKind kind) {
    // As on a phone: the home row half a key in, the bottom row's letters a
    // key in with the delete key wide at its right end.
    const Row top = letters("QWERTYUIOP"), home = letters("ASDFGHJKL");
    Row bottom = letters("ZXCVBNM");
    bottom.insert(bottom.begin(), {' ', 1});
    bottom.push_back({'<', 2});
    const std::vector<Row> pad = {{{'1', 2}, {'2', 2}, {'3', 2}},
                                  {{'4', 2}, {'5', 2}, {'6', 2}},
                                  {{'7', 2}, {'8', 2}, {'9', 2}},
                                  {{' ', 2}, {'0', 2}, {'<', 2}}};
    switch (kind) {
        case LevelKind::Riddle: return {top, home, bottom, {{'_', 5}}};
        case LevelKind::Padlock: return {letters("1234567890"), top, home, bottom};
        case LevelKind::PictureSum:
        case LevelKind::Crossing: return pad;
        case LevelKind::Motion: break;
    }
    throw std::logic_error("no keyboard for the level kind " + std::to_string(static_cast<int>(kind)));
}

void place_keys(Game& game, ScreenDef& def, LevelKind kind) { put_rows(game, def, keyboard_rows(kind)); }

void place_keyboard(Game& game, ScreenDef& def) {
    if (is_answer_screen(def.name)) place_keys(game, def, screen_kind(def.name)->kind);
}
