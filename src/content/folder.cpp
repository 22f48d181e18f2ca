/*
 * Picks the content and sounds folders by trying places in a fixed order and taking the first
 * whose content folder holds answers.tsv. Each place tried is recorded, so that a failure can list
 * them through places. The sounds folder follows from the place chosen and is not tested itself.
 */
#include "content/folder.h"

namespace fs = std::filesystem;

namespace {
#ifndef __EMSCRIPTEN__
fs::path own_folder(const char* argv0) {
    std::error_code ec;
    // On Linux this link leads to the running program however it was started; argv0, taken
    // relative to the current folder, serves when the link cannot be read.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return exe.parent_path();
}

bool same_folder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}
#endif

bool holds_content(const fs::path& content) {
    std::error_code ec;
    return fs::is_regular_file(content / "answers.tsv", ec);
}
}  // namespace

DataFolders find_data(const char* argv0) {
    DataFolders d;
#ifdef __EMSCRIPTEN__
    // The page preloads both at the root of its file system.
    (void)argv0;
    d.content = "/content", d.sounds = "/sounds";
    d.looked = {d.content};
    d.found = holds_content(d.content);
    return d;
#else
    const fs::path own = own_folder(argv0);
    auto try_place = [&d](const fs::path& content, const fs::path& sounds) {
        d.looked.push_back(content);
        if (!holds_content(content)) return false;
        d.content = content, d.sounds = sounds, d.found = true;
        return true;
    };
#if defined(TERKA_BUILD_DIR) && defined(TERKA_SOURCE_DIR)
    if (same_folder(own, TERKA_BUILD_DIR) &&
        try_place(fs::path(TERKA_SOURCE_DIR) / "content", fs::path(TERKA_BUILD_DIR) / "sounds"))
        return d;
#endif
#if defined(TERKA_DATA_FROM_BIN) && defined(TERKA_DATA_DIR)
    // Folding ".." away turns /usr/bin/../share into /usr/share, so the comparison with the prefix
    // below can tell that both are one place and not try it twice.
    const fs::path beside = (own / TERKA_DATA_FROM_BIN).lexically_normal();
    if (try_place(beside / "content", beside / "sounds")) return d;
    const fs::path prefix = fs::path(TERKA_DATA_DIR).lexically_normal();
    if (prefix != beside && try_place(prefix / "content", prefix / "sounds")) return d;
#endif
    // Nothing found: the first place tried stands in the messages.
    if (!d.looked.empty()) d.content = d.looked.front();
    // found stays false here, so these paths serve messages and are not known to exist.
    d.sounds = d.content.parent_path() / "sounds";
    return d;
#endif
}

std::string places(const std::vector<fs::path>& looked) {
    std::string s;
    for (size_t i = 0; i < looked.size(); ++i) s += (i ? ", then " : "") + looked[i].string();
    return s;
}
