#pragma once
#include <filesystem>
#include <string>

#include "engine/platform.h"

struct Options {
    bool headless = false;
    bool fast = false;
    bool help = false;
    Os os = Os::Desktop;
    std::string script;
    std::string data_dir;
    std::string content_dir;
    std::string picture_sheet;  // writes every question picture into this PNG, then exits
    int window_scale = 1;       // the window this many times the display's size: a high-density phone's pixels
    int icon_size = 0;          // writes the app's icon, this many pixels square, into icon_file
    std::string icon_file;
};

inline constexpr const char* kUsage =
    "usage: terka --headless [--data-dir DIR] [--os desktop|android|ios] [--script FILE]\n"
    "       terka [--data-dir DIR] [--script FILE] [--fast] [--window-scale 1|2|3|4]\n"
    "       terka --picture-sheet FILE   (all 128 question pictures in one PNG)\n"
    "       terka --icon SIZE FILE       (the app's icon from the title, SIZE pixels square)\n"
    "       (--content DIR reads the level content from DIR)\n";

bool parse_options(int argc, char** argv, Options& opt, std::string& error);

// The per-user folder of the store files, as SDL's pref path gives it.
std::filesystem::path default_data_dir();
