#pragma once
// What a screen reader is told of the game, line by line, in Indonesian: the
// screen and, on a level, its number, its picture and the answer's shape;
// then what is typed after each key, the verdict, the hint and each message.
// A page speaks the lines through a polite live region; the driver prints
// them. The picture's emoji stay emoji here: the page says their names.
#include <string>
#include <string_view>
#include <vector>

#include <utility>

#include "core/game.h"
#include "engine/glyph_picture.h"

// "dua kata: lima huruf, lima huruf" for RUMAH_SAKIT; "tiga angka" for 381.
std::string spoken_shape(std::string_view jawaban);
// A whole number in Indonesian words, 0 to 999.
std::string number_words(long long n);
// A picture's glyphs in reading order, its signs in words ("+" is "tambah").
std::string spoken_picture(const GlyphPicture& picture);

class Spoken {
public:
    explicit Spoken(Game& game) : game_(game) {}
    // A message or toast the player is shown.
    void told(std::string_view text) { told_.emplace_back(text); }
    // Looks at the frame just run and says what changed.
    void after_frame();

    struct Line {
        long long frame;
        std::string text;
    };
    // The lines said since the last take.
    std::vector<Line> take() { return std::exchange(lines_, {}); }

private:
    void say(std::string text);
    std::string screen_intro() const;
    Game& game_;
    std::string screen_, isi_;
    const std::string* hint_ = nullptr;
    bool tick_ = false, cross_ = false;
    std::vector<std::string> told_;
    std::vector<Line> lines_;
};
