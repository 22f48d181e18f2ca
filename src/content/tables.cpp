#include "content/tables.h"

#include <array>
#include <vector>

#include "content/fields.h"

namespace {
struct Table {
    const char* file;
    size_t fields;      // the level's and its entries
    const char* usage;  // what a line holds
    const char* lack;   // what a level left out has not
};

// Reads a table of one line for each level; row gets each line's entries
// after the level's number.
template <class F>
bool parse_table(const std::string& text, const Table& t, std::string& error, F row) {
    std::array<bool, kLevels + 1> seen{};
    if (!each_entry(text, t.file, error, [&](const std::string& line) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            if (f.size() != t.fields) return std::string("expected ") + t.usage;
            if (!parse_level(f[0], level)) return "not a level number: " + f[0];
            if (seen[level]) return "level " + f[0] + " given twice";
            seen[level] = true;
            row(level, f);
            return {};
        }))
        return false;
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = std::string(t.file) + ": level " + std::to_string(l) + " has no " + t.lack;
            return false;
        }
    return true;
}
}  // namespace

bool parse_answers(const std::string& text, Content& c, std::string& error) {
    return parse_table(text, {"answers.tsv", 2, "LEVEL<TAB>ANSWER", "answer"}, error,
                       [&](int level, const std::vector<std::string>& f) { c.answers[level] = f[1]; });
}

bool parse_hints(const std::string& text, Content& c, std::string& error) {
    return parse_table(text, {"hints.tsv", 3, "LEVEL<TAB>FIRST<TAB>SECOND", "hints"}, error,
                       [&](int level, const std::vector<std::string>& f) { c.hints[level] = {f[1], f[2]}; });
}
