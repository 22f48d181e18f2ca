/*
 * Tests text meant as an emoji against a table of code point ranges, and words the reason when a
 * character cannot be drawn. The text is first checked as UTF-8, then decoded one character at a
 * time, each looked up by binary search; the first failure ends the check.
 */
#include "content/emoji_font.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "content/fault.h"
#include "content/utf8.h"

namespace {
struct Range {
    char32_t lo, hi;
};

constexpr Range kFont[] = {
#include "emoji_font_table.inc"
};

std::string code(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

bool private_use(char32_t cp) { return (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000; }
}  // namespace

bool emoji_font_has(char32_t cp) {
    // upper_bound finds the first range that starts past cp, so only the one before it can hold
    // cp. This needs kFont sorted by lo, without overlaps.
    const Range* r =
        std::upper_bound(std::begin(kFont), std::end(kFont), cp, [](char32_t c, const Range& x) { return c < x.lo; });
    return r != std::begin(kFont) && cp <= std::prev(r)->hi;
}

std::string emoji_fault(std::string_view text) {
    if (size_t bad = utf8_fault(text); bad != std::string_view::npos)
        return "the emoji is not UTF-8 (byte " + std::to_string(bad + 1) + ")";
    const std::string named = "the emoji " + quoted(text) + " holds ";
    for (size_t at = 0; at < text.size();) {
        Utf8Char c = utf8_at(text, at);
        at += c.length;
        // The emoji presentation selector has no glyph of its own: the
        // shaper folds it into the emoji before it.
        if (c.cp == 0xFE0F) continue;
        if (private_use(c.cp)) return named + code(c.cp) + ", a private-use character that no font here draws";
        if (!emoji_font_has(c.cp)) return named + code(c.cp) + ", which the emoji font has no glyph for";
    }
    return {};
}
