#pragma once
#include <filesystem>
#include <string>

#include "engine/platform.h"

struct Options {
    bool headless = false;
    bool fast = false;
    bool reduced_motion = false;  // decorations still or brief (a page passes the browser's wish)
    bool help = false;
    bool version = false;
    Os os = Os::Desktop;
    std::string script;
    std::string data_dir;
    std::string content_dir;
    std::string sound_dir;  // found beside the content, not an option
    std::string picture_sheet;  // writes every question picture into this PNG, then exits
    int window_scale = 1;  // the window this many times the display's size: a high-density phone's pixels
    int icon_size = 0;  // writes the app's icon, this many pixels square, into icon_file
    std::string icon_file;
};

inline constexpr const char* kUsage =
    "usage: terka --headless [--data-dir DIR] [--os desktop|android|ios] [--script FILE] [--reduced-motion]\n"
    "       terka [--data-dir DIR] [--script FILE] [--fast] [--window-scale 1|2|3|4] [--reduced-motion]\n"
    "       terka --picture-sheet FILE   (all 128 question pictures in one PNG)\n"
    "       terka --icon SIZE FILE       (the app's icon from the title, SIZE pixels square)\n"
    "       terka --help | --version\n"
    "       (--content DIR reads the level content from DIR)\n";

// --help: the usage, then what each option does.
inline constexpr const char* kOptionHelp =
    "\n"
    "Without options terka opens its window and is played by hand.\n"
    "\n"
    "  --headless           no window, no sound: the game on the recording platform\n"
    "  --script FILE        play the driver commands in FILE (- reads standard input)\n"
    "                       and print JSON lines; without it --headless does nothing\n"
    "  --data-dir DIR       keep the progress files in DIR (made when missing)\n"
    "  --os SYSTEM          desktop, android or ios: the system a --headless run plays as\n"
    "  --fast               a script in the window runs as fast as it goes\n"
    "  --window-scale K     open the window at K times the display (1 to 4)\n"
    "  --reduced-motion     keep the title, the badges and the confetti still\n"
    "  --content DIR        read the level content from DIR\n"
    "  --picture-sheet FILE write every question picture into one PNG and exit\n"
    "  --icon SIZE FILE     write the app's icon, SIZE pixels square (16 to 1024), and exit\n"
    "  --version            print the version and exit\n"
    "  -h, --help           print this and exit\n"
    "\n"
    "In the window F11 or Alt+Enter switches fullscreen; Escape is the back key.\n"
    "The keyboard types the answer (Space is _, Backspace deletes, Enter checks, F1 or ? is the hint);\n"
    "on the map the arrows, Page Up/Down, Home, End and the wheel scroll, and Enter opens the newest level.\n";

bool parse_options(int argc, char** argv, Options& opt, std::string& error);

// Checked before anything runs: a folder named by --data-dir must be one, or
// one that can be made there (no file on its way). Empty when it is fine.
std::string data_folder_problem(const Options& opt, const std::filesystem::path& data);
// Makes the data folder once the content is taken, so that a refused start
// leaves nothing behind; an error for a named folder that cannot be made.
std::string make_data_folder(const Options& opt, const std::filesystem::path& data);

// The per-user folder of the store files: XDG's data home on Linux (where
// SDL's pref path puts it too), SDL's pref path elsewhere.
std::filesystem::path default_data_dir();
// SDL's pref path for the game, or empty where there is no SDL (windowed.cpp,
// no_window.cpp).
std::filesystem::path sdl_pref_path();
