#pragma once
// The fonts of the window: DejaVu Sans for text and labels, Noto Color Emoji
// for the pictures. Each size is opened once.
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/sdl/handles.h"

struct FontFile {
    const char* family;  // as fontconfig names it
    const char* pattern;  // what fc-match is asked for
    const char* path;  // where Debian puts it: the fallback without fontconfig
    const char* package;  // the Debian package that installs it
};
inline constexpr FontFile kTextFont{"DejaVu Sans", "DejaVu Sans:style=Book",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
inline constexpr FontFile kBoldFont{"DejaVu Sans", "DejaVu Sans:style=Bold",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
inline constexpr FontFile kEmojiFont{"Noto Color Emoji", "Noto Color Emoji",
                                     "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"};
// A bitmap font with this one size: its glyphs are scaled when drawn.
inline constexpr int kEmojiSize = 109;

class Fonts {
public:
    // Opens every font once; false with one message naming the file and its package.
    // In a page the emoji font may not be there yet: emoji() is null until open_emoji().
    bool open(std::string& error);
    // Opens the emoji font where open() could not yet; true once it is open.
    bool open_emoji();
    TTF_Font* text(int px);  // DejaVu Sans at px pixels
    TTF_Font* bold(int px);
    TTF_Font* emoji() { return emoji_.get(); }
    // Lets go of the emoji glyphs the font keeps (each is large at its one size).
    void forget_emoji_glyphs();
    // Held by whoever uses a font while pictures are painted side by side.
    std::mutex& lock() { return lock_; }

private:
    TTF_Font* sized(std::map<int, sdl::FontPtr>& m, const std::string& file, int px);
    std::map<int, sdl::FontPtr> text_, bold_;
    sdl::FontPtr emoji_;
    std::string text_file_, bold_file_, emoji_file_;  // where open() found them
    std::mutex lock_;
};
