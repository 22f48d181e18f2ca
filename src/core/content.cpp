#include "core/content.h"

#include <fstream>
#include <sstream>

namespace {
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
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Walks the lines of a file, skipping comments and blanks; f gets each line
// with its number and returns an error text or empty.
template <class F>
bool each_line(const std::string& text, const char* file, std::string& error, F f) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string why = f(line);
        if (!why.empty()) {
            error = std::string(file) + " line " + std::to_string(n) + ": " + why;
            return false;
        }
    }
    return true;
}

bool read_file(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool keyboard_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
}  // namespace

bool parse_answers(const std::string& text, Content& c, std::string& error) {
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "answers.tsv", error, [&](const std::string& line) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            if (f.size() != 2) return "expected LEVEL<TAB>ANSWER";
            if (!parse_level(f[0], level)) return "not a level number: " + f[0];
            if (seen[level]) return "level " + f[0] + " given twice";
            seen[level] = true;
            c.answers[level] = f[1];
            return {};
        }))
        return false;
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = "answers.tsv: level " + std::to_string(l) + " has no answer";
            return false;
        }
    return true;
}

bool parse_hints(const std::string& text, Content& c, std::string& error) {
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "hints.tsv", error, [&](const std::string& line) -> std::string {
            auto f = split(line, '\t');
            int level = 0;
            if (f.size() != 3) return "expected LEVEL<TAB>FIRST<TAB>SECOND";
            if (!parse_level(f[0], level)) return "not a level number: " + f[0];
            if (seen[level]) return "level " + f[0] + " given twice";
            seen[level] = true;
            c.hints[level] = {f[1], f[2]};
            return {};
        }))
        return false;
    for (int l = 1; l <= kLevels; ++l)
        if (!seen[l]) {
            error = "hints.tsv: level " + std::to_string(l) + " has no hints";
            return false;
        }
    return true;
}

bool parse_pictures(const std::string& text, Content& c, std::string& error) {
    Picture* current = nullptr;
    std::array<bool, kLevels + 1> seen{};
    if (!each_line(text, "pictures.txt", error, [&](const std::string& line) -> std::string {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == "picture") {
                std::string l;
                int level = 0;
                in >> l;
                if (!parse_level(l, level)) return "not a level number: " + l;
                if (seen[level]) return "picture " + l + " given twice";
                seen[level] = true;
                current = &c.pictures[level];
                current->frames.clear();
                return {};
            }
            if (!current) return "an item before the first 'picture' line";
            if (word == "frame") {
                current->frames.emplace_back();
                return {};
            }
            if (word != "emoji" && word != "text") return "unknown item '" + word + "'";
            PictureItem item;
            item.kind = word == "emoji" ? PictureItem::Kind::Emoji : PictureItem::Kind::Text;
            std::string xs, ys, ss;
            in >> xs >> ys >> ss;
            if (!parse_int(xs, item.x) || !parse_int(ys, item.y) || !parse_int(ss, item.size) || item.size <= 0)
                return "expected " + word + " X Y SIZE ...";
            if (item.kind == PictureItem::Kind::Text) {
                std::string colour;
                in >> colour;
                if (colour.size() != 7 || colour[0] != '#') return "expected a colour #RRGGBB";
                try {
                    item.colour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
                } catch (...) {
                    return "expected a colour #RRGGBB";
                }
            }
            std::getline(in >> std::ws, item.text);
            if (item.text.empty()) return "an item with nothing to show";
            if (current->frames.empty()) current->frames.emplace_back();
            current->frames.back().push_back(std::move(item));
            return {};
        }))
        return false;
    return true;
}

bool check_content(const Content& c, std::string& error) {
    for (int l = 1; l <= kLevels; ++l) {
        const std::string& a = c.answers[l];
        auto fail = [&](const std::string& why) {
            error = "level " + std::to_string(l) + ": " + why;
            return false;
        };
        for (char ch : a)
            if (!keyboard_char(ch)) return fail("answer '" + a + "' has a character the keyboard cannot type");
        if (a.size() > 28) return fail("answer longer than 28 characters");
        if ((level_kind(l) == LevelKind::Motion) != a.empty())
            return fail(a.empty() ? "empty answer on a level that needs one" : "a motion level's answer must be empty");
        if (c.pictures[l].frames.empty()) return fail("no picture");
    }
    return true;
}

std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error) {
    Content c;
    std::string text;
    const struct {
        const char* file;
        bool (*parse)(const std::string&, Content&, std::string&);
    } files[] = {{"answers.tsv", parse_answers}, {"hints.tsv", parse_hints}, {"pictures.txt", parse_pictures}};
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

std::filesystem::path default_content_dir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / "answers.tsv", ec)) return dir / "content";
        if (dir == dir.root_path()) break;
    }
#ifdef TERKA_SOURCE_DIR
    return std::filesystem::path(TERKA_SOURCE_DIR) / "content";
#else
    return "content";
#endif
}
