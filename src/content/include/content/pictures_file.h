#pragma once
// pictures.txt: the question pictures of the riddle and motion levels, item
// by item ("picture LEVEL", "frame", "emoji X Y SIZE E", "text X Y SIZE #RRGGBB T"),
// and for a motion picture what to look for ("caption TEXT", "find ITEM").
#include <string>

#include "content/content.h"

// On failure the error names the line and what is wrong with it.
bool parse_pictures(const std::string& text, Content& c, std::string& error);
