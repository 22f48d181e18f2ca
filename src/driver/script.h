#pragma once
// The scripted driver's script: one command a line, checked before anything runs.
#include <string>
#include <vector>

#include "engine/platform.h"

struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    // Parsed numbers: coordinates, counts; and the notice of an `ad` command.
    double x = 0, y = 0;
    long long hold = 2, nth = 1, count = 0;
    AdNotice notice;
};

struct ScriptError {
    int line = 0;
    std::string what;
};

// Parses a whole script. Returns false with the first bad line's number and
// what is wrong with it.
bool parse_script(const std::string& text, std::vector<Command>& out, ScriptError& error);

// Name of an ad notice kind as the driver spells it.
const char* ad_kind_name(AdKind kind);
