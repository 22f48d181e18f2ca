#pragma once
// How the content is refused: every fault names its file and line, and the
// level when it is a level's, in one form, "FILE line N: level L: WHAT".
// Every rule, at the start or in the rule book, reports through here.
#include <string>
#include <string_view>

#include "content/content.h"

// The longest piece of content a message quotes, in characters.
inline constexpr size_t kQuotedChars = 80;

// A piece of the content between single quotes, as a message shows it: cut
// to kQuotedChars characters, control bytes (NUL among them) as \xNN.
std::string quoted(std::string_view text);

// "FILE line N: WHAT"; "FILE: WHAT" for what no line holds (a level left out).
// What passes through is made safe to print whole: a control byte is
// escaped, and a message past any sane length is cut.
std::string fault_at(std::string_view file, int line, std::string_view what);

// A level's fault, at the line of its entry in file: "FILE line N: level L: WHAT".
std::string level_fault(const Content& c, ContentFile file, int level, std::string_view what);
// The same place as a prefix, for messages built on it.
std::string level_at(const Content& c, ContentFile file, int level);
