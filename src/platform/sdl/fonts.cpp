#include "platform/sdl/fonts.h"

#include <algorithm>
#include <filesystem>

bool Fonts::open(std::string& error) {
    for (const FontFile& f : {kTextFont, kBoldFont, kEmojiFont}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f.path, ec)) {
            error = std::string("font ") + f.path + " is missing: install the Debian package " + f.package +
                    " (apt-get install " + f.package + ")";
            return false;
        }
    }
    emoji_.reset(TTF_OpenFont(kEmojiFont.path, kEmojiSize));
    if (!emoji_ || !text(24) || !bold(24)) {
        error = std::string("cannot open the fonts: ") + TTF_GetError() + " (reinstall fonts-dejavu-core and fonts-noto-color-emoji)";
        return false;
    }
    return true;
}

TTF_Font* Fonts::sized(std::map<int, sdl::FontPtr>& m, const FontFile& f, int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = m.find(px); it != m.end()) return it->second.get();
    sdl::FontPtr font(TTF_OpenFont(f.path, px));
    TTF_Font* got = font.get();
    if (got) m.emplace(px, std::move(font));
    return got;
}

TTF_Font* Fonts::text(int px) { return sized(text_, kTextFont, px); }
TTF_Font* Fonts::bold(int px) { return sized(bold_, kBoldFont, px); }

// Setting the size again empties SDL_ttf's glyph cache of the font.
void Fonts::forget_emoji_glyphs() {
    if (emoji_) TTF_SetFontSize(emoji_.get(), kEmojiSize);
}
