#pragma once
// The two tables of the content folder: answers.tsv (LEVEL, ANSWER) and
// hints.tsv (LEVEL, FIRST, SECOND), one line for each level.
#include <string>

#include "content/content.h"

// On failure the error names the file and line, or the level left out.
bool parse_answers(const std::string& text, Content& c, std::string& error);
bool parse_hints(const std::string& text, Content& c, std::string& error);
