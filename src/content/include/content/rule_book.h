#pragma once
// The whole rule book of the level content, beyond the forms checked when the
// game starts: how many answers have how many words, how many characters the
// hints hide and where, and how the pictures sit in their box. Run by the
// content tests; each break names the file and line (or, for a count over
// levels, the file), the level or levels, and the rule.
#include <string>
#include <vector>

#include "content/content.h"

std::vector<std::string> content_rule_breaks(const Content& c);

// For each frame of a picture, whether an item showing `find` is in view: in
// the box, and at least three quarters of it clear of the items drawn after
// it. Every item is taken as its box (an emoji as a square of its size, a text
// as 0.6 of its size wide per character), so a cloud covers all of its square.
std::vector<bool> frames_showing(const Picture& p, const std::string& find);
