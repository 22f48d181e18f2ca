#pragma once
// Strict UTF-8: what the content files and the driver's messages take as text.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The character starting at s[at]: its code point and its length in bytes.
// An overlong form, a surrogate, a code point past U+10FFFF or a cut
// sequence is no character: length 0.
struct Utf8Char {
    char32_t cp = 0;
    size_t length = 0;
};

inline Utf8Char utf8_at(std::string_view s, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    size_t n = 0;
    char32_t cp = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2, cp = lead & 0x1Fu, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3, cp = lead & 0x0Fu, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4, cp = lead & 0x07u, least = 0x10000;
    else
        return {};
    if (s.size() - at < n) return {};
    for (size_t k = 1; k < n; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(at + k) & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, n};
}

// The byte at which s stops being UTF-8, or npos when it is all UTF-8.
inline size_t utf8_fault(std::string_view s) {
    for (size_t at = 0; at < s.size();) {
        Utf8Char c = utf8_at(s, at);
        if (c.length == 0) return at;
        at += c.length;
    }
    return std::string_view::npos;
}

// A piece of input as an error message shows it: at most `chars` characters,
// "..." after a cut, and every control byte (NUL, C0, DEL, C1) and every byte
// that is no UTF-8 written \xNN, so that a terminal neither stops nor steers.
inline std::string shown_text(std::string_view input, size_t chars = 80) {
    std::string out;
    size_t n = 0, at = 0;
    for (; at < input.size() && n < chars; ++n) {
        Utf8Char c = utf8_at(input, at);
        if (c.length == 0 || c.cp < 0x20 || (c.cp >= 0x7F && c.cp <= 0x9F)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(input[at]));
            out += buf;
            ++at;
        } else {
            out.append(input.substr(at, c.length));
            at += c.length;
        }
    }
    if (at < input.size()) out += "...";
    return out;
}
