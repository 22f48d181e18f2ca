/*
 * Cuts lines into fields and reads whole numbers from them, reporting malformed text by returning
 * false instead of throwing.
 */
#include "content/fields.h"

#include "core/catalogue.h"

// Empty fields are kept: "A__B" cut at "_" gives "A", "" and "B", and an empty line gives one
// empty field.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

bool parse_level(const std::string& s, int& level) {
    if (s.empty() || s.size() > 3) return false;
    level = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        level = level * 10 + (c - '0');
    }
    return is_level(level);
}

bool parse_int(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        // stoi stops at the first character it cannot use, so "12x" uses 2 of 3 characters and is
        // refused.
        return used == s.size();
    } catch (...) {
        return false;
    }
}
