#include "app/options.h"

#include <cstdlib>
#include <cstring>

bool parse_options(int argc, char** argv, Options& opt, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") opt.headless = true;
        else if (a == "--fast") opt.fast = true;
        else if (a == "--help" || a == "-h") opt.help = true;
        else if (a == "--script") {
            if (!value(opt.script)) return false;
        } else if (a == "--data-dir") {
            if (!value(opt.data_dir)) return false;
            // An empty value would mean the default: the player's own folder.
            if (opt.data_dir.empty()) {
                error = "--data-dir needs a folder, not an empty value";
                return false;
            }
        } else if (a == "--picture-sheet") {
            if (!value(opt.picture_sheet)) return false;
        } else if (a == "--icon") {
            std::string size;
            if (!value(size) || !value(opt.icon_file)) return false;
            char* end = nullptr;
            long n = std::strtol(size.c_str(), &end, 10);
            if (end == size.c_str() || *end || n < 16 || n > 1024) {
                error = "--icon takes a size from 16 to 1024 pixels and a file, not '" + size + "'";
                return false;
            }
            opt.icon_size = static_cast<int>(n);
        } else if (a == "--content") {
            if (!value(opt.content_dir)) return false;
        } else if (a == "--window-scale") {
            std::string k;
            if (!value(k)) return false;
            if (k.size() != 1 || k[0] < '1' || k[0] > '4') {
                error = "--window-scale takes 1, 2, 3 or 4, not '" + k + "'";
                return false;
            }
            opt.window_scale = k[0] - '0';
        } else if (a == "--os") {
            std::string os;
            if (!value(os)) return false;
            if (os == "desktop") opt.os = Os::Desktop;
            else if (os == "android") opt.os = Os::Android;
            else if (os == "ios") opt.os = Os::Ios;
            else {
                error = "--os takes desktop, android or ios, not '" + os + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (opt.headless && (!opt.picture_sheet.empty() || opt.icon_size > 0)) {
        error = std::string(opt.icon_size > 0 ? "--icon" : "--picture-sheet") + " draws with the window's renderer, not --headless";
        return false;
    }
    if (opt.headless && opt.window_scale != 1) {
        error = "--window-scale is for the window, not --headless";
        return false;
    }
    if (!opt.headless && opt.os != Os::Desktop) {
        error = "--os is for --headless runs";
        return false;
    }
    return true;
}

std::filesystem::path default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "terka" / "terka";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "terka" / "terka";
    return "terka-data";
}
