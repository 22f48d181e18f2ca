#pragma once
// Drawing in the window. The game draws inside its frame; this renderer keeps
// what it drew as a list and paints the list whenever the window shows a
// frame, so that the picture is redrawn every display frame without running
// the logic. Textures (sprites by frame, texts, question pictures) are made
// once and kept.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "content/content.h"
#include "engine/platform.h"
#include "platform/sdl/art.h"
#include "platform/sdl/fonts.h"

class World;

struct Tex {
    SDL_Texture* tex = nullptr;
    float w = 0, h = 0;  // size in units
    long long used = 0;  // the draw it was last used in
};

// A passing note drawn over the game (a non-blocking message).
struct Toast {
    std::string text;
    int frames_left = 0;
};

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, Fonts& fonts, const Content& content);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void watch(const World* w) { world_ = w; }  // for the screen name of each frame

    void begin_frame(double view_top) override;
    void sprite(const Sprite& s, int frame, double x, double y, double xscale, double yscale) override;
    void text(std::string_view text, double x, double y, const DrawState& state) override;
    void label(std::string_view text, double x, double y, int size, std::uint32_t colour) override;
    void end_frame() override;

    // Paints the last frame the game drew, and the toast over it; no present.
    void paint(const Toast* toast);
    // Renders every picture item once (the glyphs are then only copied);
    // without it, each picture's items are rendered when it is first drawn.
    void prepare_pictures();
    // Every question picture (motion pictures: their first frame) in one sheet.
    static bool picture_sheet(Fonts& fonts, const Content& content, const std::string& file, std::string& error);
    // The pixels of the current target as a PNG.
    bool save_png(const std::string& file, std::string& error);

    long long texture_count() const;

private:
    struct Cmd {
        enum Kind { SpriteCmd, TextCmd, LabelCmd } kind = SpriteCmd;
        Sprite sprite{};
        int frame = 0;
        double x = 0, y = 0, xs = 1, ys = 1;
        std::string text;
        DrawState state{};
        int size = 0;
        std::uint32_t colour = 0;
    };
    struct Frame {
        std::vector<Cmd> cmds;
        double view_top = 0;
        std::string screen;
    };

    void update_scale();
    void clear_scaled();
    Tex& sprite_tex(const Sprite& s, int frame);
    Tex& text_tex(const std::string& line, TTF_Font* font, int px, std::uint32_t colour, bool bold);
    Tex& backdrop(const std::string& screen);
    Tex make(SDL_Surface* s, float scale);  // frees s
    void draw_sprite(const Cmd& c, double view_top);
    void draw_text(const Cmd& c, double view_top);
    void draw_label(const Cmd& c, double view_top);
    void draw_picture(int level, int pframe, const SDL_FRect& dst);
    struct PictureTex;
    PictureTex& prepare_picture(int level, float k);
    void draw_toast(const Toast& t);
    void evict();
    void drop(Tex& t);

    SDL_Renderer* r_;
    Fonts& fonts_;
    const Content& content_;
    ArtKit kit_;
    const World* world_ = nullptr;
    Frame building_, last_;
    float scale_ = 1;
    long long draws_ = 0;

    std::unordered_map<std::string, std::vector<Tex>> sprites_;
    std::map<std::tuple<std::string, int, std::uint32_t, bool>, Tex> texts_;
    std::map<std::string, Tex> backdrops_, toasts_;
    // A question picture's glyphs, made at the pixels it is shown at when it
    // is first drawn, and dropped together a little after it was last drawn.
    struct PictureTex {
        float k = 0;  // pixels per picture unit it was made at
        long long used = 0;
        std::vector<Tex> texs;                   // each distinct glyph once
        std::vector<std::vector<int>> item_tex;  // by frame and item: its glyph in texs, or -1
    };
    std::map<int, PictureTex> pictures_;
    Tex card_{};
};
