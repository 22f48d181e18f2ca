#pragma once
// Small helpers for the text files the game reads and the texts it shows.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Calls f(line, number) for each line of text, numbered from 1, without its
// line end ("\n" or "\r\n"). Stops and returns false as soon as f does.
template <class F>
bool each_line(std::string_view text, F f) {
    int n = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!f(line, ++n)) return false;
        at = end + 1;
    }
    return true;
}

// The number of characters in UTF-8 text.
inline size_t codepoints(std::string_view s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
