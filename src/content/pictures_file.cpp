/*
 * Reads the text of the question pictures into Content, one entry line at a time. A 'picture
 * LEVEL' line chooses the level that the caption, find, frame and item lines after it belong to,
 * so the choice is carried from line to line in current and level_now. A line found wrong makes
 * the parse fail, with what earlier lines stored still in Content.
 */
#include "content/pictures_file.h"

#include <array>
#include <sstream>

#include "content/emoji_font.h"
#include "content/fields.h"
#include "content/utf8.h"

bool parse_pictures(const std::string& text, Content& c, std::string& error) {
    // Points into c.pictures, which nothing here resizes, so it stays valid between lines; null
    // until the first 'picture' line.
    Picture* current = nullptr;
    int level_now = 0;
    std::array<bool, kLevels + 1> seen{};
    if (!each_entry(text, file_name(ContentFile::Pictures), error, [&](const std::string& line, int n) -> std::string {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == "picture") {
                std::string l;
                int level = 0;
                in >> l;
                if (!parse_level(l, level)) return "not a level number: " + quoted(l);
                // The level indexes seen and c.pictures with no further check, so parse_level has
                // to come first.
                if (seen[level])
                    return "picture " + l + " given twice (first on line " +
                        std::to_string(c.line(ContentFile::Pictures, level)) + ")";
                seen[level] = true;
                c.line(ContentFile::Pictures, level) = n;
                current = &c.pictures[level];
                current->frames.clear();
                level_now = level;
                return {};
            }
            if (!current) return "an item before the first 'picture' line";
            if (word == "caption" || word == "find") {
                std::string& into = (word == "caption" ? c.captions : c.finds)[static_cast<size_t>(level_now)];
                // The stored text doubles as the mark that this line was given, which is why an
                // empty text is refused below.
                if (!into.empty()) return "a second '" + word + "' line for picture " + std::to_string(level_now);
                std::getline(in >> std::ws, into);
                if (into.empty()) return "expected " + word + " TEXT";
                if (size_t bad = utf8_fault(into); bad != std::string::npos)
                    return "the text is not UTF-8 (byte " + std::to_string(bad + 1) + ")";
                return {};
            }
            if (word == "frame") {
                current->frames.emplace_back();
                return {};
            }
            if (word != "emoji" && word != "text") return "unknown item " + quoted(word);
            PictureItem item;
            item.kind = word == "emoji" ? PictureItem::Kind::Emoji : PictureItem::Kind::Text;
            std::string xs, ys, ss;
            in >> xs >> ys >> ss;
            if (!parse_int(xs, item.x) || !parse_int(ys, item.y) || !parse_int(ss, item.size) || item.size <= 0)
                return "expected " + word + " X Y SIZE ...";
            if (item.kind == PictureItem::Kind::Text) {
                std::string colour;
                in >> colour;
                // The length is tested here because stoul would also take shorter or longer
                // numbers; #FF8000 is stored as 0xFF8000.
                if (colour.size() != 7 || colour[0] != '#') return "expected a colour #RRGGBB";
                try {
                    item.colour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
                } catch (...) {
                    return "expected a colour #RRGGBB";
                }
            }
            // Takes the rest of the line, so a text may hold spaces inside it.
            std::getline(in >> std::ws, item.text);
            if (item.text.empty()) return "an item with nothing to show";
            if (item.kind == PictureItem::Kind::Emoji) {
                if (std::string why = emoji_fault(item.text); !why.empty()) return why;
            } else if (size_t bad = utf8_fault(item.text); bad != std::string::npos) {
                return "the text is not UTF-8 (byte " + std::to_string(bad + 1) + ")";
            }
            // An item with no 'frame' line before it opens the first frame, so a still picture
            // needs none. The lines emoji, frame, emoji give two frames.
            if (current->frames.empty()) current->frames.emplace_back();
            current->frames.back().push_back(std::move(item));
            return {};
        }))
        return false;
    return true;
}
