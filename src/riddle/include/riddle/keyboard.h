#pragma once
// The on-screen keyboard: 36 typing keys, the space key o_spasi (types "_")
// and the delete key o_hapus. One class; the key table gives each type its
// character, its limit and its sound.
#include <cstddef>
#include <string_view>

#include "core/buttons.h"
#include "core/catalogue.h"

inline constexpr std::string_view kKeyLevelSound = sound::kKeyLevel;

struct KeyDef {
    std::string_view type;
    char ch;  // the character typed; 0 for the delete key
    std::size_t limit;  // a character is appended only while isi is shorter than this
    std::string_view sound;
    std::string_view label;  // what the key shows on its face
};

// The 38 keys: A to Z, 0 to 9, o_spasi, o_hapus.
const KeyDef* find_key(std::string_view type);
const KeyDef* key_for(char ch);  // the typing key of a character, or nullptr
const KeyDef& delete_key();
// The key whose face shows c ('_' the space bar, '<' the delete key), or nullptr.
const KeyDef* key_labelled(char c);

// The ink of the letter on a key.
inline constexpr std::uint32_t kKeyLabelColour = 0x000000;

class Key : public StandardButton {
public:
    Key(Game& game, const KeyDef* def, const Sprite* sprite);
    void on_press() override;
    void on_release() override;
    // The delete key held down deletes again and again, as a phone's does.
    void on_frame() override;
    static constexpr int kRepeatAfter = 15, kRepeatEvery = 3;
    // The key draws its face and then its label, which is part of its look
    // (not game text): the window letters the key from it.
    void on_draw() override;
    // Its character's key on a keyboard; Backspace for the delete key.
    bool presses_on(int key) const override { return key == (def_->ch ? def_->ch : keycode::kDelete); }
    std::string_view label() const { return def_->label; }
    char character() const { return def_->ch; }

private:
    const KeyDef* def_;
    int held_ = -1;  // frames the press on this key has been held; -1 when not pressed
    bool repeated_ = false;  // the press has deleted already: its release deletes no more
};

// The key sprites: a letter or digit key, a double-width key (delete, and the
// digit pad) and the space bar.
extern const Sprite spr_key, spr_key_lebar, spr_key_spasi;

// Puts on an answer screen the keys its answers need, in rows from
// answer_layout::kKeysTop down.
void place_keyboard(Game& game, ScreenDef& def);
// The keyboard of a typed kind of level; std::logic_error for a kind that has none.
void place_keys(Game& game, ScreenDef& def, LevelKind kind);
