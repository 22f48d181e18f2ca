#pragma once
// How a letter the player cannot see yet is drawn. In the content and on the
// keyboard "_" means two things: a hidden letter in a hint, the gap between
// words in an answer. On the screen it only ever means the gap; a letter not
// shown is a box, in the hints and in the answer's shape alike.
#include <string>
#include <string_view>

inline constexpr std::string_view kHiddenLetter = "□";

// A hint as drawn: each hidden "_" a box; the spaces that part its letters
// and words stay as they are.
inline std::string hint_shown(std::string_view hint) {
    std::string out;
    for (char c : hint) {
        if (c == '_')
            out += kHiddenLetter;
        else
            out += c;
    }
    return out;
}
