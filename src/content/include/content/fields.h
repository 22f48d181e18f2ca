#pragma once
// What the content files share: their lines, with comments and blanks
// skipped, and the fields of a line.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/fault.h"
#include "engine/text.h"

std::vector<std::string> split(const std::string& line, char sep);
// A level number from 1 to kLevels, in digits only.
bool parse_level(const std::string& s, int& level);
bool parse_int(const std::string& s, int& v);

inline bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
inline bool is_capital(char ch) { return ch >= 'A' && ch <= 'Z'; }
// True of an empty text too.
inline bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }
inline bool all_capitals(std::string_view s) { return std::all_of(s.begin(), s.end(), is_capital); }

// Walks the lines of a content file, skipping comments ("#" first) and blank
// lines; f gets each line and its number, and
// returns what is wrong with it, or empty. The error names the file and the line.
template <class F>
bool each_entry(const std::string& text, const char* file, std::string& error, F f) {
    return each_line(text, [&](const std::string& line, int n) {
        if (line.empty() || line[0] == '#') return true;
        std::string why = f(line, n);
        if (why.empty()) return true;
        error = fault_at(file, n, why);
        return false;
    });
}
