#pragma once
// The forms one level's entries must have to be played: the answer's form,
// hints that agree with the answer, a picture, and for a puzzle level a
// puzzle whose one and only solution is the answer.
#include <optional>
#include <string>

#include "content/content.h"

// A rule of a level's form broken: what, and the file of the entry at fault.
struct LevelFault {
    ContentFile file;
    std::string why;
};
std::optional<LevelFault> level_form_fault(const Content& c, int level);
// The file whose entry draws a level's picture: a puzzle level's is drawn from its puzzle.
ContentFile picture_file(int level);
// Every level's form checked; the error names the file, the line and the level.
bool check_content(const Content& c, std::string& error);
