#pragma once
// The whole rule book of the level content, beyond the forms checked when the
// game starts: how many answers have how many words, how many characters the
// hints hide and where, and how the pictures sit in their box. Run by the
// content tests; each break names the level (or levels) and the rule.
#include <string>
#include <vector>

#include "content/content.h"

std::vector<std::string> content_rule_breaks(const Content& c);
