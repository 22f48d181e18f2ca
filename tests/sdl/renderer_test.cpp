// The window draws each sprite where the pointer finds it: the pixels a
// sprite covers on the display are the area a tap on it is tested against,
// whatever its origin, scales, mirroring or the view's scroll.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/entity.h"
#include "engine/look.h"
#include "engine/timing.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/sdl_renderer.h"
#include "support.h"

namespace {
constexpr std::uint32_t kLeft = 0xFF0000, kRight = 0x0000FF;

// Paints every sprite opaque, red on its left half and blue on its right,
// so that a mirrored sprite shows; no backdrop, no pictures.
class HalvesLook final : public Look {
public:
    void paint_sprite(Canvas& c, const Sprite&, int) const override {
        float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        c.rounded_rect(0, 0, w / 2, h, 0, rgb(kLeft));
        c.rounded_rect(w / 2, 0, w / 2, h, 0, rgb(kRight));
    }
    void paint_backdrop(Canvas&, std::string_view) const override {}
    int glyph_pictures() const override { return 0; }
    const GlyphPicture& glyph_picture(int) const override { return none_; }
    GlyphFrame glyph_frame(std::string_view, int) const override { return {}; }
    int glyph_box_width() const override { return 1; }
    int glyph_box_height() const override { return 1; }
    void paint_picture_card(Canvas&) const override {}
    TextLook text_look(int) const override { return {}; }
    PictureSheet picture_sheet() const override { return {}; }

private:
    GlyphPicture none_;
};

struct Painted {
    int left = kDisplayWidth, top = kDisplayHeight, right = 0, bottom = 0;  // right and bottom exclusive
    std::uint32_t left_colour = 0;  // of the leftmost column, half way down
};

// Paints one frame at one pixel per unit and finds the sprite's pixels.
Painted paint(const FrameView& frame) {
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth, kDisplayHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    EXPECT_TRUE(renderer) << SDL_GetError();
    Painted p;
    if (!renderer) return p;
    Fonts fonts;
    HalvesLook look;
    SdlRenderer r(renderer.get(), fonts, look);
    r.paint(frame, nullptr);
    SDL_RenderPresent(renderer.get());
    auto at = [&](int x, int y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                           y * surface->pitch);
        return row[x] & 0xFFFFFF;
    };
    for (int y = 0; y < kDisplayHeight; ++y)
        for (int x = 0; x < kDisplayWidth; ++x)
            if (std::uint32_t c = at(x, y); c == kLeft || c == kRight) {
                p.left = std::min(p.left, x), p.top = std::min(p.top, y);
                p.right = std::max(p.right, x + 1), p.bottom = std::max(p.bottom, y + 1);
            }
    if (p.right > p.left) p.left_colour = at(p.left, (p.top + p.bottom) / 2);
    return p;
}
}  // namespace

TEST(WindowRenderer, ASpriteIsDrawnOverTheAreaATapFindsIt) {
    struct Case {
        const char* what;
        Sprite sprite;
        double x, y, xscale, yscale, view_top;
        bool mirrored;
    };
    const Case cases[] = {
        {"centred origin", {"spr_a", 40, 20, 20, 10, 1}, 100, 300, 1, 1, 0, false},
        {"scaled, map scrolled", {"spr_b", 40, 20, 0, 0, 1}, 10, 500, 2, 1.5, 200, false},
        {"mirrored about its origin", {"spr_c", 40, 20, 20, 10, 1}, 200, 400, -1, 1, 0, true},
        {"upside down", {"spr_d", 40, 20, 0, 0, 1}, 300, 100, 1, -1, 0, false},
        {"shrunk, origin off centre", {"spr_e", 80, 60, 20, 40, 1}, 50, 1000, 0.5, 0.5, 700, false},
    };
    SDL_Init(0);
    for (const Case& c : cases) {
        Entity e("o_placed", &c.sprite);
        e.x = c.x, e.y = c.y, e.xscale = c.xscale, e.yscale = c.yscale;
        Drawable d;
        d.sprite = c.sprite;
        d.x = e.x, d.y = e.y, d.xscale = e.xscale, d.yscale = e.yscale;
        std::vector<Drawable> items{d};
        Painted p = paint(FrameView{"a screen", c.view_top, items});
        Rect a = e.area();  // in screen coordinates; the display shows it from the view top
        EXPECT_EQ(p.left, a.left) << c.what;
        EXPECT_EQ(p.right, a.right) << c.what;
        EXPECT_EQ(p.top, a.top - c.view_top) << c.what;
        EXPECT_EQ(p.bottom, a.bottom - c.view_top) << c.what;
        EXPECT_EQ(p.left_colour, c.mirrored ? kRight : kLeft) << c.what;
    }
}

namespace {
// A PNG file as an ARGB surface, or null.
sdl::SurfacePtr read_png(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;  // ARGB8888 in memory, little-endian
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                     32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || !png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return s;
}
}  // namespace

// A window of any shape shows the frame with bars round it; a screenshot is
// the frame alone, at the scale the window draws it.
TEST(WindowRenderer, AScreenshotIsTheFrameAloneAtTheWindowsScale) {
    struct Case {
        int window_w, window_h;  // the output
        int frame_w, frame_h;  // what the screenshot must be
    };
    const Case cases[] = {
        {432, 768, 432, 768}, {864, 1536, 864, 1536},  {600, 768, 432, 768}, {432, 900, 432, 768},
        {500, 700, 393, 700}, {1000, 1000, 562, 1000}, {300, 800, 300, 533},
    };
    SDL_Init(0);
    const Sprite whole{"spr_whole", kDisplayWidth, kDisplayHeight, 0, 0, 1};
    Drawable d;
    d.sprite = whole;
    std::vector<Drawable> items{d};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window_w) + " x " + std::to_string(c.window_h));
        sdl::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, c.window_w, c.window_h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer.get(), kDisplayWidth, kDisplayHeight);
        Fonts fonts;
        HalvesLook look;
        SdlRenderer r(renderer.get(), fonts, look);
        r.paint(FrameView{"a screen", 0, items}, nullptr);
        testing_support::TempDir dir;
        const std::string file = (dir.path() / "frame.png").string();
        std::string error;
        ASSERT_TRUE(r.save_png(file, error)) << error;
        sdl::SurfacePtr png = read_png(file);
        ASSERT_TRUE(png) << "cannot read " << file;
        EXPECT_EQ(png->w, c.frame_w);
        EXPECT_EQ(png->h, c.frame_h);
        auto at = [&](int x, int y) {
            auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch);
            return row[x] & 0xFFFFFF;
        };
        // The frame's own pixels to every edge: no bar in the picture.
        int dark = 0;
        for (int y = 0; y < png->h; ++y)
            for (int x = 0; x < png->w; ++x) {
                std::uint32_t p = at(x, y);
                dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 64;
            }
        EXPECT_EQ(dark, 0);
        EXPECT_EQ(at(0, png->h / 2), kLeft);
        EXPECT_EQ(at(png->w - 1, png->h / 2), kRight);
        EXPECT_EQ(at(png->w / 4, 0), kLeft);
        EXPECT_EQ(at(3 * png->w / 4, png->h - 1), kRight);
    }
}
