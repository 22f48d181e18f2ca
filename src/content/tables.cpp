#include "content/tables.h"

#include <array>
#include <vector>

#include "content/fields.h"

namespace {
struct Table {
    ContentFile file;
    size_t fields;  // the level's and its entries
    const char* usage;  // what a line holds
    const char* lack;  // what a level left out has not
};

// Reads a table of one line for each level; row gets each level, the number
// of its line and the line's fields.
template <class F>
bool parse_table(const std::string& text, const Table& t, std::string& error, F row) {
    std::array<int, kLevels + 1> seen{};  // the line of each level's entry
    if (!each_entry(text, file_name(t.file), error, [&](const std::string& line, int n) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            if (f.size() != t.fields) return std::string("expected ") + t.usage;
            if (!parse_level(f[0], level)) return "not a level number: " + quoted(f[0]);
            if (seen[level])
                return "level " + f[0] + " given twice (first on line " + std::to_string(seen[level]) + ")";
            seen[level] = n;
            row(level, n, f);
            return {};
        }))
        return false;
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = fault_at(file_name(t.file), 0, "level " + std::to_string(l) + " has no " + t.lack);
            return false;
        }
    return true;
}
}  // namespace

bool parse_answers(const std::string& text, Content& c, std::string& error) {
    return parse_table(text, {ContentFile::Answers, 2, "LEVEL<TAB>ANSWER", "answer"}, error,
                       [&](int level, int line, const std::vector<std::string>& f) {
                           c.answers[level] = f[1];
                           c.line(ContentFile::Answers, level) = line;
                       });
}

bool parse_hints(const std::string& text, Content& c, std::string& error) {
    return parse_table(text, {ContentFile::Hints, 3, "LEVEL<TAB>FIRST<TAB>SECOND", "hints"}, error,
                       [&](int level, int line, const std::vector<std::string>& f) {
                           c.hints[level] = {f[1], f[2]};
                           c.line(ContentFile::Hints, level) = line;
                       });
}
