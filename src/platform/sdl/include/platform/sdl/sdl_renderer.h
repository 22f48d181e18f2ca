#pragma once
// Drawing in the window. Each time it is told a frame (the screen, the view
// and what the game drew), it paints it, asking the look for the pictures:
// sprite frames, the screen's backdrop, glyph pictures. What it makes of
// them (sprites by frame, texts, glyphs) is kept as textures, dropped when
// it has not been drawn for a while or the window's pixel density changes.
//
// A frame is compared with the one painted before, item by item: when
// nothing changed nothing is painted, and on a renderer whose target keeps
// its pixels (the software one) only the places that changed are.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/pieces.h"

struct Tex {
    sdl::TexturePtr tex;
    float w = 0, h = 0;  // size in units
    long long used = 0;  // the paint it was last used in
    bool opaque = false;  // every pixel opaque: copied without blending
    // Every pixel the one colour: a GPU fills it rather than keep a texture.
    bool flat = false;
    SDL_Color colour{};
    int pw = 0, ph = 0;  // pixels
    int tex_h = 0;  // the texture's own rows, when it is taller than the picture
    std::size_t bytes = 0;
    // In software, a picture copied at its own size is copied piece by piece.
    std::vector<Piece> pieces;
};

struct Inspected;

// What the bands of a picture painted so far hold: all opaque, all one colour.
struct BandScan {
    bool opaque = true, flat = true, seen = false;
    std::uint32_t first = 0;
};
void scan_band(SDL_Surface* band, BandScan& scan);

// The frame of a sprite that is shown: one past its last shows its last.
inline int shown_frame(const Sprite& s, int frame) { return std::clamp(frame, 0, std::max(s.frames, 1) - 1); }

// Writes a surface as an opaque PNG; the error says why not.
bool write_png(SDL_Surface* s, const std::string& file, std::string& error);
// The same PNG's bytes, in memory.
bool png_bytes(SDL_Surface* s, std::vector<unsigned char>& png, std::string& error);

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

    // Paints the frame, and the toast over it; no present. False when
    // nothing was painted: what the target holds is the frame already.
    bool paint(const FrameView& frame, const Toast* toast);
    // The label of the button of a drawn message box, in the game's language.
    void set_box_button(std::string label) { box_button_ = std::move(label); }
    // The next paint paints everything (the target lost its pixels, or a
    // copy of the whole frame is wanted).
    void invalidate() { stale_ = true; }
    // Renders every glyph picture once (the glyphs are then only copied);
    // without it, each picture's glyphs are rendered when it is first drawn.
    void prepare_pictures();
    // The glyph pictures are made again when next drawn (their font changed),
    // and the next paint is painted whole.
    void forget_pictures() {
        pictures_.clear();
        stale_ = true;
    }
    // Paints a little of what the look says the screens after this one
    // want, for about `budget_ms` at most, a band of rows at a time: called
    // once a display frame, it has it made before a tap asks for it.
    void work_ahead(double budget_ms);
    // A screen's own art that the look lists to paint ahead is left out of
    // a frame until it is made, and comes in a later one: in a page, a
    // screen comes at once and its art in pieces, no display frame waiting
    // long. Otherwise (the default) a frame waits for all its art.
    void paint_in_pieces(bool on) { pieces_ = on; }
    // The look's picture sheet, as a PNG.
    static bool write_sheet(Fonts& fonts, const Look& look, const std::string& file, std::string& error);
    // One sprite frame alone, as the window draws it, `scale` pixels a unit,
    // on white: a picture to hand on. Null with why on failure.
    static sdl::SurfacePtr paint_alone(Fonts& fonts, const Look& look, const Sprite& s, int frame, int scale,
                                       std::string& error);
    // The frame as drawn on the current target, without the bars a window of
    // another shape has round it, as a PNG.
    bool save_png(const std::string& file, std::string& error);

    long long texture_count() const;

private:
    // One item of a painted frame, as it stood on the display.
    struct Shown {
        Drawable d;  // y on the display (the view taken off)
        SDL_FRect rect{};  // what it may paint, in units; empty when off the display
        const Tex* tex = nullptr;  // a sprite's texture, or a label's
        SDL_FRect dst{};  // a sprite: where it is copied to
        int flip = 0;
        GlyphFrame glyphs;  // a sprite that is a glyph picture
        bool scaled = false;  // copied at other than its textures' own pixels
    };
    bool update_scale();
    void clear_scaled();
    Tex& sprite_slot(const Sprite& s, int frame);
    Tex& sprite_tex(const Sprite& s, int frame);
    Inspected paint_frame(const Sprite& s, int frame) const;
    void paint_ahead(const std::vector<Shown>& items, float bottom);
    Tex upload(Inspected in, float scale);
    Tex& text_tex(std::string_view line, TTF_Font* font, int px, std::uint32_t colour, bool bold);
    Tex& backdrop(std::string_view screen);
    template <class Paint>
    Tex upload_in_bands(int width, int height, const Paint& paint);
    Tex band_texture(int pw, int ph);
    void end_bands(Tex& t, const BandScan& scan);
    Tex make(sdl::SurfacePtr s, float scale, bool painted = false);
    void measure(Shown& s, float bottom);
    std::ptrdiff_t hidden_below(const std::vector<Shown>& items) const;
    struct PaintPlan;
    bool plan_paint(const FrameView& frame, const Toast* toast, PaintPlan& p);
    bool take_items(const FrameView& frame, double top);
    void plan_toast(const Toast* toast, PaintPlan& p);
    void prepare_items(const FrameView& frame, PaintPlan& p);
    void collect_damage(PaintPlan& p);
    std::vector<SDL_FRect> compare_items(const PaintPlan& p);
    void repaint_what_was_above(const PaintPlan& p);
    bool take_scaled_whole(int bottom);
    void target_world(PaintPlan& p);
    void pass(const PaintPlan& p, const SDL_Rect* clip, bool on_top);
    void paint_passes(const PaintPlan& p);
    void show_world(const PaintPlan& p, const FrameView& frame);
    void keep_shown(const FrameView& frame, const PaintPlan& p);
    void draw(const Shown& s);
    void copy(const Tex& t, const SDL_FRect& dst, SDL_RendererFlip flip = SDL_FLIP_NONE);
    bool at_own_pixels(const Tex& t, const SDL_FRect& dst) const;
    SDL_FRect on_own_pixels(const Tex& t, const SDL_FRect& dst) const;
    void draw_text(const Drawable& d, SDL_FRect* area, bool* narrowed = nullptr);
    void draw_picture(int picture, int pframe, const SDL_FRect& dst, SDL_FRect* area = nullptr);
    struct PictureTex;
    PictureTex& prepare_picture(int picture, float k);
    SDL_FRect toast_rect(const Toast& t);
    void draw_toast(const Toast& t);
    void draw_box(const std::string& text);
    void let_go_of_last_screen(const std::vector<Shown>& items);
    // A backdrop or a sprite frame painted ahead, the rows done so far.
    struct Ahead {
        std::string backdrop;  // a screen's; empty for a sprite frame
        int picture = -1;  // or a glyph picture
        Sprite sprite{};
        int frame = 0;
        int width = 0, height = 0;  // units
        bool started = false;
        int rows = 0, done = 0;  // pixel rows, and those painted
        sdl::SurfacePtr whole;  // the picture so far; or, on a GPU, a backdrop's texture:
        Tex tex;
        BandScan scan;
    };
    void plan_ahead(std::string_view screen);
    bool made(const Ahead& a) const;
    void paint_band(Ahead& a);
    void finish(Ahead& a);
    bool finish_ahead(std::string_view backdrop, std::string_view sprite, int frame);
    bool still_ahead(std::string_view sprite, int frame) const;
    void evict();

    SDL_Renderer* r_;
    Fonts& fonts_;
    const Look& look_;
    std::string box_button_ = "OK";
    bool software_ = false;  // the target keeps its pixels between frames
    float scale_ = 1;
    int edge_ = 1;  // units a repainted place reaches past what changed
    int out_w_ = 0, out_h_ = 0;
    long long draws_ = 0;
    bool stale_ = true;

    // The frame last painted.
    std::vector<Shown> shown_, next_;
    std::vector<SDL_Rect> damage_;  // painted again from the backdrop up
    std::vector<SDL_Rect> on_top_;  // what came into view, drawn over what is there
    std::size_t top_from_ = 0;  // the first item of those that came
    std::string shown_screen_;
    double shown_view_top_ = 0;
    sdl::TexturePtr world_;  // a scrolling screen, whole, in software
    std::string shown_toast_;
    int shown_toast_alpha_ = 0;
    SDL_FRect shown_toast_rect_{};

    struct Key {
        std::string text;
        int px;
        std::uint32_t colour;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int px;
        std::uint32_t colour;
        bool bold;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (static_cast<std::size_t>(k.px) * 0x9E3779B97F4A7C15ull) ^
                (static_cast<std::size_t>(k.colour) << 1) ^ static_cast<std::size_t>(k.bold);
        }
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.px, k.colour, k.bold}); }
    };
    struct KeyEq {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.px, k.colour, k.bold}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a), y = view(b);
            return x.text == y.text && x.px == y.px && x.colour == y.colour && x.bold == y.bold;
        }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Tex>, NameHash, std::equal_to<>> sprites_;
    std::unordered_map<Key, Tex, KeyHash, KeyEq> texts_;
    static constexpr std::size_t kTextBudget = 3 << 20;  // bytes of lines held
    std::map<std::string, Tex, std::less<>> backdrops_, toasts_;
    std::vector<Ahead> ahead_;
    std::string ahead_for_;  // the screen ahead_ was planned on
    bool pieces_ = false;
    bool left_out_ = false;  // the last paint left out art still to come
    bool made_ahead_ = false;  // art painted ahead was finished since the last paint
    std::map<std::string, Tex, std::less<>> ahead_backdrops_;  // painted ahead, not shown yet
    sdl::TexturePtr spare_backdrop_;  // the last screen's, to paint the next one into
    int spare_h_ = 0;
    // A glyph picture's glyphs, made at the pixels it is shown at when it is
    // first drawn, and dropped together a little after it was last drawn.
    struct PictureTex {
        float k = 0;  // pixels per picture unit it was made at
        long long used = 0;
        std::vector<Tex> texs;  // each distinct glyph once
        std::vector<std::vector<int>> item_tex;  // by frame and glyph: its texture in texs, or -1
    };
    std::map<int, PictureTex> pictures_;
    Tex card_{};
};
