#pragma once
// Drawing in the window. Each time it is told a frame (the screen, the view
// and what the game drew), it paints it, asking the look for the pictures:
// sprite frames, the screen's backdrop, glyph pictures. What it makes of
// them (sprites by frame, texts, glyphs) is kept as textures, dropped when
// it has not been drawn for a while or the window's pixel density changes.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"

struct Tex {
    sdl::TexturePtr tex;
    float w = 0, h = 0;  // size in units
    long long used = 0;  // the paint it was last used in
};

// A passing note drawn over the game (a non-blocking message), or a box
// that holds the game until it is closed (a blocking one).
struct Toast {
    std::string text;
    int frames_left = 0;
    bool holds = false;
};

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* r, Fonts& fonts, const Look& look);

    // Paints the frame, and the toast over it; no present.
    void paint(const FrameView& frame, const Toast* toast);
    // Renders every glyph picture once (the glyphs are then only copied);
    // without it, each picture's glyphs are rendered when it is first drawn.
    void prepare_pictures();
    // The look's picture sheet, as a PNG.
    static bool write_sheet(Fonts& fonts, const Look& look, const std::string& file, std::string& error);
    // The frame as drawn on the current target, without the bars a window of
    // another shape has round it, as a PNG.
    bool save_png(const std::string& file, std::string& error);

    long long texture_count() const;

private:
    void update_scale();
    void clear_scaled();
    Tex& sprite_tex(const Sprite& s, int frame);
    Tex& text_tex(const std::string& line, TTF_Font* font, int px, std::uint32_t colour, bool bold);
    Tex& backdrop(std::string_view screen);
    Tex make(sdl::SurfacePtr s, float scale);
    void draw_sprite(const Drawable& d, double view_top);
    void draw_text(const Drawable& d, double view_top);
    void draw_label(const Drawable& d, double view_top);
    void draw_picture(int picture, int pframe, const SDL_FRect& dst);
    struct PictureTex;
    PictureTex& prepare_picture(int picture, float k);
    void draw_toast(const Toast& t);
    void draw_box(const std::string& text);
    void evict();

    SDL_Renderer* r_;
    Fonts& fonts_;
    const Look& look_;
    float scale_ = 1;
    long long draws_ = 0;

    std::unordered_map<std::string, std::vector<Tex>> sprites_;
    std::map<std::tuple<std::string, int, std::uint32_t, bool>, Tex> texts_;
    std::map<std::string, Tex, std::less<>> backdrops_, toasts_;
    // A glyph picture's glyphs, made at the pixels it is shown at when it is
    // first drawn, and dropped together a little after it was last drawn.
    struct PictureTex {
        float k = 0;  // pixels per picture unit it was made at
        long long used = 0;
        std::vector<Tex> texs;                   // each distinct glyph once
        std::vector<std::vector<int>> item_tex;  // by frame and glyph: its texture in texs, or -1
    };
    std::map<int, PictureTex> pictures_;
    Tex card_{};
};
