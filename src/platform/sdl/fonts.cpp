#include "platform/sdl/fonts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/web.h"

namespace {
constexpr std::array<const FontFile*, 3> kFonts{&kTextFont, &kBoldFont, &kEmojiFont};

bool is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// fontconfig's file for each font, one fc-match run for all three (a
// process each costs more than the query); empty where it has none, or
// names another family in its place.
std::array<std::string, 3> ask_fontconfig() {
    std::array<std::string, 3> files;
#ifndef __EMSCRIPTEN__  // the page's fonts stand at Debian's paths
    std::string cmd = "exec 2>/dev/null;";
    for (const FontFile* f : kFonts) cmd += std::string(" fc-match -f '%{family}\\t%{file}\\n' '") + f->pattern + "';";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return files;
    char line[4096];
    for (size_t i = 0; i < kFonts.size() && std::fgets(line, sizeof line, out); ++i) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        // The families are a list ("DejaVu Sans,DejaVu Sans Condensed"): the font asked for is among them.
        std::string families = "," + l.substr(0, tab) + ",";
        if (families.find(std::string(",") + kFonts[i]->family + ",") != std::string::npos)
            files[i] = l.substr(tab + 1);
    }
    pclose(out);
#endif
    return files;
}
}  // namespace

bool Fonts::open(std::string& error) {
    std::array<std::string, 3> files = ask_fontconfig();
    for (size_t i = 0; i < kFonts.size(); ++i) {
        const FontFile& f = *kFonts[i];
        if (is_file(files[i])) continue;
        if (is_file(f.path)) {
            files[i] = f.path;
            continue;
        }
        // In a page the emoji font comes after the title: open_emoji() takes it then.
        if (kInBrowser && &f == &kEmojiFont) {
            files[i] = f.path;
            continue;
        }
        error = std::string("font ") + f.family + " is missing (not known to fontconfig, not at " + f.path +
            "): install the Debian package " + f.package + " (apt-get install " + f.package + ")";
        return false;
    }
    text_file_ = files[0], bold_file_ = files[1], emoji_file_ = files[2];
    if (!kInBrowser || is_file(emoji_file_)) emoji_.reset(TTF_OpenFont(emoji_file_.c_str(), kEmojiSize));
    if ((!emoji_ && !kInBrowser) || !text(24) || !bold(24)) {
        error = std::string("cannot open the fonts (") + text_file_ + ", " + bold_file_ + ", " + files[2] +
            "): " + TTF_GetError() + " (reinstall fonts-dejavu-core and fonts-noto-color-emoji)";
        return false;
    }
    return true;
}

bool Fonts::open_emoji() {
    if (!emoji_ && is_file(emoji_file_)) emoji_.reset(TTF_OpenFont(emoji_file_.c_str(), kEmojiSize));
    return emoji_ != nullptr;
}

TTF_Font* Fonts::sized(std::map<int, sdl::FontPtr>& m, const std::string& file, int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = m.find(px); it != m.end()) return it->second.get();
    sdl::FontPtr font(TTF_OpenFont(file.c_str(), px));
    TTF_Font* got = font.get();
    if (got) m.emplace(px, std::move(font));
    return got;
}

TTF_Font* Fonts::text(int px) { return sized(text_, text_file_, px); }
TTF_Font* Fonts::bold(int px) { return sized(bold_, bold_file_, px); }

// Setting the size again empties SDL_ttf's glyph cache of the font.
void Fonts::forget_emoji_glyphs() {
    if (emoji_) TTF_SetFontSize(emoji_.get(), kEmojiSize);
}
