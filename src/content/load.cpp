#include "content/load.h"

#include <fstream>
#include <sstream>

#include "content/forms.h"
#include "content/pictures_file.h"
#include "content/puzzle_file.h"
#include "content/tables.h"

namespace {
bool read_file(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error) {
    Content c;
    std::string text;
    const struct {
        const char* file;
        bool (*parse)(const std::string&, Content&, std::string&);
    } files[] = {{"answers.tsv", parse_answers},
                 {"hints.tsv", parse_hints},
                 {"pictures.txt", parse_pictures},
                 {"puzzles.txt", read_puzzles}};
    for (const auto& f : files) {
        if (!read_file(dir / f.file, text)) {
            error = "cannot read " + (dir / f.file).string();
            return std::nullopt;
        }
        if (!f.parse(text, c, error)) return std::nullopt;
    }
    if (!check_content(c, error)) return std::nullopt;
    return c;
}
