#pragma once
// The scripted driver's script: one command a line, checked before anything runs.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

// What a command does; its name is the script's word for it.
enum class CommandKind {
    Frames,
    Down,
    Move,
    Up,
    Tap,
    TapEntity,
    Type,
    Key,
    Wheel,
    Back,
    Ad,
    State,
    Entities,
    Texts,
    Spoken,
    Log,
    Screenshot,
    Quit
};

struct Command {
    int line = 0;
    std::string name;
    CommandKind kind = CommandKind::Quit;
    std::vector<std::string> args;
    // Parsed numbers: coordinates, counts; and the notice of an `ad` command.
    double x = 0, y = 0;
    long long hold = 2, nth = 1, count = 0;
    int key = 0;  // of a `key` command, as the game knows it
    AdNotice notice;
};

// The largest script the driver takes, in bytes: a whole playthrough is a
// few kilobytes, and a page hands its text over in one piece of memory.
inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;
// The largest count a script may give (frames N, a tap's H, tap_entity's N).
inline constexpr long long kMaxCount = 999'999'999;

struct ScriptError {
    int line = 0;
    std::string what;
};

// Parses a whole script, the text with its length: a NUL byte or a text over
// kMaxScriptBytes is refused. Returns false with the first bad line's number
// and what is wrong with it.
bool parse_script(const std::string& text, std::vector<Command>& out, ScriptError& error);

// A piece of a script as an error message quotes it: control bytes written
// as \xNN and anything past 80 characters cut to "...", so that a terminal
// escape or a huge token in a script cannot flood or drive the terminal.
std::string shown(std::string_view input);

// True for the commands that only print what is (state, entities, texts,
// log): they run no frame.
bool reads_only(CommandKind kind);

// The game's key a `key` command names (a letter, a digit, `_`, or space,
// backspace, enter, up, down, pageup, pagedown, home, end, hint), or 0.
int key_named(std::string_view name);

// Name of an ad notice kind as the driver spells it, and the kind of a name
// (false for a name that is none).
const char* ad_kind_name(AdKind kind);
bool ad_kind_of(std::string_view name, AdKind& kind);
