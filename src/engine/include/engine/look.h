#pragma once
// What the game looks like, as a platform's renderer asks for it: the game
// paints each sprite frame and each screen's backdrop on a canvas, and says
// which sprite frames are glyph pictures (emoji and short texts placed in a
// box), which the renderer draws glyph by glyph at the size they are shown.
// Screens and sprites are plain names here: the renderer knows none of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/glyph_picture.h"
#include "engine/sprite.h"
#include "engine/timing.h"

// Which glyph picture a sprite frame shows, and which of its frames.
struct GlyphFrame {
    int picture = -1;  // -1: none, the sprite is painted
    int frame = 0;
    bool shown() const { return picture >= 0; }
};

// How game text is set: its height in units, and the widest line (units;
// 0: no limit), beyond which a line is narrowed to fit.
struct TextLook {
    int size = 24;
    float room = 0;
};

// Every glyph picture on one page, each under a label.
struct PictureSheet {
    int width = 0, height = 0;
    std::uint32_t background = 0xFFFFFF;
    int label_size = 18;
    std::uint32_t label_colour = 0x000000;
    struct Cell {
        std::string label;
        // "#" breaks the label's line; a line wider than label_room is narrowed to fit.
        float label_x = 0, label_y = 0, label_room = 0;
        int picture = 0;
        float x = 0, y = 0, w = 0, h = 0;  // where the picture goes
    };
    std::vector<Cell> cells;
};

// Art a screen's next screens want, worth painting while it stands idle so
// that the tap that opens one finds it made: their backdrops, and sprite
// frames they show.
struct AheadArt {
    std::vector<std::string_view> backdrops;
    std::vector<std::pair<Sprite, int>> sprites;
    std::vector<int> pictures;  // glyph pictures, at the size of their box
};

class Look {
public:
    virtual ~Look() = default;
    // Frame `frame` of sprite s, on a canvas of the sprite's size.
    virtual void paint_sprite(Canvas& c, const Sprite& s, int frame) const = 0;
    // Behind everything on a screen; on a canvas as wide as the display and
    // backdrop_height(screen) tall. One of the display's height stays fixed
    // to the display; a taller one is the ground of a screen taller than the
    // display and scrolls with the view, as the screen's entities do.
    virtual void paint_backdrop(Canvas& c, std::string_view screen) const = 0;
    virtual int backdrop_height(std::string_view) const { return kDisplayHeight; }
    // What to paint ahead while `screen` is shown; nothing by default.
    virtual AheadArt ahead(std::string_view) const { return {}; }

    // Glyph pictures are numbered 0 to glyph_pictures() - 1 and share one box.
    virtual int glyph_pictures() const = 0;
    virtual const GlyphPicture& glyph_picture(int picture) const = 0;
    virtual GlyphFrame glyph_frame(std::string_view sprite, int frame) const = 0;
    virtual int glyph_box_width() const = 0;
    virtual int glyph_box_height() const = 0;
    // The card every glyph picture stands on, on a canvas of the box's size.
    virtual void paint_picture_card(Canvas& c) const = 0;

    virtual TextLook text_look(int font) const = 0;
    virtual PictureSheet picture_sheet() const = 0;
};
