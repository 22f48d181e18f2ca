#pragma once
// The game's look, as the window's renderer asks for it: the painters, the
// backdrops, and the question and motion pictures taken from the content.
#include <vector>

#include "content/content.h"
#include "engine/look.h"

class GameLook final : public Look {
public:
    explicit GameLook(const Content& content);

    void paint_sprite(Canvas& c, const Sprite& s, int frame) const override;
    void paint_backdrop(Canvas& c, std::string_view screen) const override;
    // The level map's ground runs the map's whole height, so that the map
    // scrolls as one picture.
    int backdrop_height(std::string_view screen) const override;
    // The title leads to the map, the map to a level, a level to its hint board.
    AheadArt ahead(std::string_view screen) const override;

    // Picture n is the picture of level n (0: none).
    int glyph_pictures() const override { return static_cast<int>(content_.pictures.size()); }
    const GlyphPicture& glyph_picture(int picture) const override;
    GlyphFrame glyph_frame(std::string_view sprite, int frame) const override;
    int glyph_box_width() const override;
    int glyph_box_height() const override;
    void paint_picture_card(Canvas& c) const override;

    TextLook text_look(int font) const override;
    // Eight across, one cell for each level in level order, under its number and answer.
    PictureSheet picture_sheet() const override;

private:
    const Content& content_;
};
