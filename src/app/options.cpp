#include "app/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kPageBuild = true;
#else
constexpr bool kPageBuild = false;
#endif

// Reads the value of an option that takes one; false with error set when
// there is none or it is not one the option takes.
using ValueReader = bool (*)(const std::string& value, Options& opt, std::string& error);

// An empty value would mean the default (the player's own folder, the
// installed content) or, for a script, nothing to play: a mistake either way.
template <std::string Options::*field>
bool read_named(const char* option, const char* what, const std::string& v, Options& opt, std::string& error) {
    if (v.empty()) {
        error = std::string(option) + " needs " + what + ", not an empty value";
        return false;
    }
    opt.*field = v;
    return true;
}
bool read_data_dir(const std::string& v, Options& opt, std::string& error) {
    return read_named<&Options::data_dir>("--data-dir", "a folder", v, opt, error);
}
bool read_content_dir(const std::string& v, Options& opt, std::string& error) {
    return read_named<&Options::content_dir>("--content", "a folder", v, opt, error);
}
bool read_script(const std::string& v, Options& opt, std::string& error) {
    return read_named<&Options::script>("--script", "a file (or - for standard input)", v, opt, error);
}

bool read_window_scale(const std::string& k, Options& opt, std::string& error) {
    if (k.size() != 1 || k[0] < '1' || k[0] > '4') {
        error = "--window-scale takes 1, 2, 3 or 4, not '" + k + "'";
        return false;
    }
    opt.window_scale = k[0] - '0';
    return true;
}

bool read_os(const std::string& os, Options& opt, std::string& error) {
    if (os == "desktop")
        opt.os = Os::Desktop;
    else if (os == "android")
        opt.os = Os::Android;
    else if (os == "ios")
        opt.os = Os::Ios;
    else {
        error = "--os takes desktop, android or ios, not '" + os + "'";
        return false;
    }
    return true;
}

bool read_icon_size(const std::string& size, Options& opt, std::string& error) {
    char* end = nullptr;
    long n = std::strtol(size.c_str(), &end, 10);
    if (end == size.c_str() || *end || n < 16 || n > 1024) {
        error = "--icon takes a size from 16 to 1024 pixels and a file, not '" + size + "'";
        return false;
    }
    opt.icon_size = static_cast<int>(n);
    return true;
}

struct Flag {
    const char* name;
    bool Options::*on;
};
const Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--fast", &Options::fast}, {"--reduced-motion", &Options::reduced_motion},
    {"--help", &Options::help},         {"-h", &Options::help},     {"--version", &Options::version}};

// Options that take values: a plain text field, or a reader that checks it.
struct Valued {
    const char* name;
    std::string Options::*text;
    ValueReader read;
};
const Valued kValued[] = {
    {"--script", nullptr, read_script},
    {"--data-dir", nullptr, read_data_dir},
    {"--picture-sheet", &Options::picture_sheet, nullptr},
    {"--content", nullptr, read_content_dir},
    {"--window-scale", nullptr, read_window_scale},
    {"--os", nullptr, read_os},
};

// The combinations that make no sense.
bool check_together(const Options& opt, std::string& error) {
    if (opt.headless && (!opt.picture_sheet.empty() || opt.icon_size > 0)) {
        error = std::string(opt.icon_size > 0 ? "--icon" : "--picture-sheet") +
            " draws with the window's renderer, not --headless";
        return false;
    }
    if (opt.headless && opt.window_scale != 1) {
        error = "--window-scale is for the window, not --headless";
        return false;
    }
    // The page hands in the phone's system; a desktop window stays a desktop.
    if (!opt.headless && opt.os != Os::Desktop && !kPageBuild) {
        error = "--os is for --headless runs";
        return false;
    }
    return true;
}
}  // namespace

bool parse_options(int argc, char** argv, Options& opt, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto flag = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return a == f.name; });
        auto valued =
            std::find_if(std::begin(kValued), std::end(kValued), [&](const Valued& v) { return a == v.name; });
        std::string v;
        if (flag != std::end(kFlags)) {
            opt.*flag->on = true;
        } else if (valued != std::end(kValued)) {
            if (!value(v)) return false;
            if (valued->text)
                opt.*valued->text = v;
            else if (!valued->read(v, opt, error))
                return false;
        } else if (a == "--icon") {  // a size and a file
            if (!value(v) || !value(opt.icon_file) || !read_icon_size(v, opt, error)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return check_together(opt, error);
}

std::filesystem::path default_data_dir() {
#if !defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (auto pref = sdl_pref_path(); !pref.empty()) return pref;
#endif
    // SDL's pref path on Linux, written out: the folder needs no SDL in a
    // build without the window, and is not made before it is needed.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "terka" / "terka";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "terka" / "terka";
    return "terka-data";
}

namespace {
std::string not_a_folder(const Options& opt) { return "--data-dir '" + opt.data_dir + "' is not a folder"; }
}  // namespace

std::string data_folder_problem(const Options& opt, const std::filesystem::path& data) {
    if (opt.data_dir.empty()) return "";
    const std::string not_one = not_a_folder(opt);
    // The nearest part of the path that exists must be a folder.
    for (std::filesystem::path p = data; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        const auto st = std::filesystem::status(p, ec);
        if (std::filesystem::exists(st)) return std::filesystem::is_directory(st) ? "" : not_one;
        if (ec && ec != std::errc::no_such_file_or_directory) return not_one + " (" + ec.message() + ")";
        if (p == p.parent_path()) break;
    }
    return "";
}

std::string make_data_folder(const Options& opt, const std::filesystem::path& data) {
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // A folder named on the command line that cannot be one is a mistake to
    // hear of now, not a game whose saves all fail. The default folder, when
    // it cannot be made, still plays: its failed saves are told in the game.
    if (opt.data_dir.empty() || std::filesystem::is_directory(data, ec)) return "";
    return not_a_folder(opt) + (ec ? " (" + ec.message() + ")" : "");
}
