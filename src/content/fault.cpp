/*
 * Builds the messages for faults in content files, putting the place before the reason and passing
 * quoted or reported text through shown_text with a length limit.
 */
#include "content/fault.h"

#include "content/utf8.h"

namespace {
// Far longer than any message of a rule with its quotes.
constexpr size_t kLongestMessage = 600;
}  // namespace

std::string quoted(std::string_view text) { return "'" + shown_text(text, kQuotedChars) + "'"; }

std::string fault_at(std::string_view file, int line, std::string_view what) {
    std::string at(file);
    // A line of 0 or less leaves only the file name.
    if (line > 0) at += " line " + std::to_string(line);
    return at + ": " + shown_text(what, kLongestMessage);
}

std::string level_at(const Content& c, ContentFile file, int level) {
    return fault_at(file_name(file), c.line(file, level), "level " + std::to_string(level) + ": ");
}

std::string level_fault(const Content& c, ContentFile file, int level, std::string_view what) {
    // Only the reason is limited here; the place is already built.
    return level_at(c, file, level) + shown_text(what, kLongestMessage);
}
