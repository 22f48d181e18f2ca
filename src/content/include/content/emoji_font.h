#pragma once
// What the emoji font can draw. The window draws a picture's emoji with Noto
// Color Emoji; a character it has no glyph for leaves a blank hole in the
// picture, so the content is checked against the font's own list at start.
#include <string>
#include <string_view>

// True when the font has a glyph for cp (private-use glyphs not counted).
bool emoji_font_has(char32_t cp);

// What keeps text from being drawn whole by the emoji font, or empty: a
// byte that is not UTF-8, a private-use character, one the font lacks.
std::string emoji_fault(std::string_view text);
