/*
 * Turns one sprite frame into a PNG and hands it to the player: through the web page in a browser
 * build, elsewhere as a file in a pictures folder. The picture is painted and encoded in memory
 * first, so a failure there touches no folder. The folder is worked out from the environment again
 * on each share, and the message shown afterwards shortens the path with the same home directory.
 */
#include "platform/sdl/share.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/sdl/web.h"

namespace fs = std::filesystem;

namespace {
// An unset variable and an empty one come out alike, so callers need only test for empty.
std::string env_or(const Env& env, const char* name) {
    const char* v = env(name);
    return v ? v : "";
}

// XDG_PICTURES_DIR as user-dirs.dirs writes it: "$HOME/Pictures" or an
// absolute path, quoted; empty when the file names none.
std::string named_in_user_dirs(const Env& env, const std::string& home) {
    std::string config = env_or(env, "XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(fs::path(config) / "user-dirs.dirs");
    std::string line, found;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // Matches only at the very start of the line, so a commented-out or indented entry is
        // skipped.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home "/home/u", "$HOME/Pictures" loses its first five characters and becomes
        // "/home/u/Pictures".
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        found = v;  // the last one counts, as when the file is sourced
    }
    return found;
}
}  // namespace

// The user-dirs file wins over the environment variable, then comes an existing Pictures under the
// home, then the fallback. A named folder is returned without checking that it exists; share
// creates it.
fs::path pictures_folder(const Env& env, const fs::path& fallback) {
    const std::string home = env_or(env, "HOME");
    std::string named = named_in_user_dirs(env, home);
    if (named.empty()) named = env_or(env, "XDG_PICTURES_DIR");
    // A folder named as the home itself is the desktop's way of naming none.
    auto folder = [](const std::string& p) {
        // Normalising keeps a trailing slash, so "/home/u/" has to be stripped to equal "/home/u";
        // a lone "/" stays.
        std::string n = fs::path(p).lexically_normal().string();
        while (n.size() > 1 && n.back() == '/') n.pop_back();
        return n;
    };
    if (!named.empty() && fs::path(named).is_absolute() && folder(named) != folder(home)) return named;
    // With an error code the check doesn't throw: a folder that can't be examined counts as
    // absent.
    std::error_code ec;
    if (!home.empty() && fs::is_directory(fs::path(home) / "Pictures", ec)) return fs::path(home) / "Pictures";
    return fallback;
}

std::string shown_path(const fs::path& file, const Env& env) {
    const std::string home = env_or(env, "HOME");
    const std::string f = file.lexically_normal().string();
    if (home.empty()) return f;
    std::string h = fs::path(home).lexically_normal().string();
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // The slash test keeps a sibling such as "/home/u2/a.png" from being shown as "~2/a.png" when
    // home is "/home/u".
    if (f.size() > h.size() && f.compare(0, h.size(), h) == 0 && f[h.size()] == '/') return "~" + f.substr(h.size());
    return f;
}

void SdlSharing::share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) {
    std::string error;
    std::vector<unsigned char> png;
    sdl::SurfacePtr picture = SdlRenderer::paint_alone(fonts_, look_, sprite, frame, kSharedScale, error);
    if (!picture || !png_bytes(picture.get(), png, error)) {
        say("Gambar tidak bisa dibuat");
        return;
    }
    const std::string file_name = std::string(name) + ".png";
    if constexpr (kInBrowser) {
        switch (web_share(text, file_name, png)) {
            case WebShared::Sheet: return;  // the page's share sheet, or its prompt, takes it from here
            case WebShared::Downloaded: say("Gambar diunduh ke folder Unduhan:\n" + file_name); return;
            case WebShared::No: say("Gambar tidak bisa dibagikan"); return;
        }
        return;
    }
    // Written beside, then moved: a failed write leaves no half a picture.
    const fs::path folder = pictures_folder(env_, fallback_);
    // Both names lie in one folder, so the rename needn't cross file systems.
    const fs::path file = folder / file_name, part = folder / (file_name + ".part");
    std::error_code ec;
    fs::create_directories(folder, ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes, so a full disk shows in the stream's state before the rename is tried.
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        say("Gambar tidak bisa disimpan di\n" + shown_path(folder, env_));
        return;
    }
    say("Gambar disimpan di\n" + shown_path(file, env_));
}
