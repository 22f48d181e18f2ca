// What the renderer writes out (the frame and the picture sheet as PNGs)
// and what it draws over the game (the passing note and the message box).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/timing.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_internal.h"

using sdl::colour_of;
using sdl::toast_alpha;

namespace {
// Where the frame stands in the output. With a logical size the frame keeps
// its aspect, bars round it: one side fills the output, the other is the
// logical side at the scale, cut to whole pixels, and the frame is centred.
SDL_Rect drawn_frame(SDL_Renderer* r, int w, int h) {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    // Without a logical size SDL reports 0 by 0, and the whole output is the frame.
    if (lw <= 0 || lh <= 0) return {0, 0, w, h};
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    auto side = [](int logical, float scale, int output) {
        float drawn = static_cast<float>(logical) * scale;
        // The product may fall a hair short of the output, say 1079.9999 for 1080, and flooring it
        // would lose a row; within half a pixel the side counts as filling the output.
        if (std::fabs(drawn - static_cast<float>(output)) < 0.5f) return output;
        return std::clamp(static_cast<int>(std::floor(drawn)), 1, output);
    };
    int fw = side(lw, sx, w), fh = side(lh, sy, h);
    // An odd pixel left over goes to the right or bottom bar: 800 in 1001 starts at 100, with bars
    // of 100 and 101.
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}
}  // namespace

namespace {
// An opaque picture's pixels, as libpng writes them: the alpha a renderer
// leaves is meaningless. Null when the surface cannot be converted.
sdl::SurfacePtr opaque_rgb(SDL_Surface* s, png_image& image) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) return rgb;
    // The header is filled only once the conversion has worked, so on a null return the reason is
    // in SDL_GetError, not in the image's message.
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgb->w);
    image.height = static_cast<png_uint_32>(rgb->h);
    image.format = PNG_FORMAT_RGB;
    return rgb;
}
}  // namespace

// Writes the surface as an opaque PNG file. The surface's own blend mode is left changed by
// opaque_rgb. On failure the error carries SDL's reason for the conversion or libpng's for the
// writing.
bool write_png(SDL_Surface* s, const std::string& file, std::string& error) {
    png_image image{};
    sdl::SurfacePtr rgb = opaque_rgb(s, image);
    if (!rgb) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    // The pitch must go along, since SDL may pad its rows: 5 pixels of RGB are 15 bytes in a row
    // of perhaps 16.
    if (png_image_write_to_file(&image, file.c_str(), 0, rgb->pixels, rgb->pitch, nullptr)) return true;
    error = "cannot write " + file + ": " + image.message;
    return false;
}

// Makes the same PNG as write_png, in memory. Its bytes count only when it returns true: a failure
// in the second pass leaves the vector already resized.
bool png_bytes(SDL_Surface* s, std::vector<unsigned char>& png, std::string& error) {
    png_image image{};
    sdl::SurfacePtr rgb = opaque_rgb(s, image);
    if (!rgb) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    png_alloc_size_t size = 0;
    // The first pass only measures, so that the buffer can be made large enough; the second writes
    // into it and sets the size to the bytes really written.
    if (png_image_write_get_memory_size(image, size, 0, rgb->pixels, rgb->pitch, nullptr)) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb->pixels, rgb->pitch, nullptr)) {
            png.resize(size);
            return true;
        }
    }
    error = std::string("cannot make the picture: ") + image.message;
    return false;
}

// Paints one frame of a sprite on white, with a software renderer of its own drawing straight into
// the returned surface. Null, with the error set, when the surface or the renderer cannot be made.
sdl::SurfacePtr SdlRenderer::paint_alone(Fonts& fonts, const Look& look, const Sprite& s, int frame, int scale,
                                         std::string& error) {
    sdl::SurfacePtr surf(
        SDL_CreateRGBSurfaceWithFormat(0, s.width * scale, s.height * scale, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr sr(surf ? SDL_CreateSoftwareRenderer(surf.get()) : nullptr);
    if (!sr) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return nullptr;
    }
    // From here on places are in sprite units: a 40 by 30 sprite at scale 3 fills its 120 by 90
    // pixels.
    SDL_RenderSetScale(sr.get(), static_cast<float>(scale), static_cast<float>(scale));
    {
        SdlRenderer r(sr.get(), fonts, look);
        // Set by hand to match the renderer's scale, since update_scale would work it out from the
        // display's size instead; the art is then made at the pixels it covers.
        r.scale_ = static_cast<float>(scale);
        SDL_SetRenderDrawColor(sr.get(), 255, 255, 255, 255);
        SDL_RenderClear(sr.get());
        SDL_FRect all{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        if (GlyphFrame g = look.glyph_frame(s.name, frame); g.shown())
            r.draw_picture(g.picture, g.frame, all);
        else
            r.copy(r.sprite_tex(s, shown_frame(s, frame)), all);
        // SDL may hold draw calls in a queue; presenting carries them out, so that the surface has
        // its pixels before it is returned.
        SDL_RenderPresent(sr.get());
    }
    return surf;
}

// A toast: one line, or lines apart at "\n", each narrowed to fit the
// toast's widest.
SDL_FRect SdlRenderer::toast_rect(const Toast& toast) {
    // The picture is made on the first call for a text and kept under it until clear_scaled, even
    // when no texture came of it. draw_toast relies on this having run first.
    auto it = toasts_.find(toast.text);
    if (it == toasts_.end()) {
        constexpr float kRoom = 420, kPad = 22, kLine = 26;
        std::vector<std::string> lines;
        // The test is <= so that an empty text still gives one line, and a closing line break an
        // empty last one. "a\nb" is cut at 0 and 2, then ends at 4.
        for (std::size_t at = 0; at <= toast.text.size();) {
            std::size_t end = std::min(toast.text.find('\n', at), toast.text.size());
            lines.push_back(toast.text.substr(at, end - at));
            at = end + 1;
        }
        float widest = 0;
        std::vector<float> widths;
        TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(20 * scale_)));
        for (const std::string& l : lines) {
            int tw = 0, th = 0;
            if (f) TTF_SizeUTF8(f, l.c_str(), &tw, &th);
            widths.push_back(static_cast<float>(tw) / scale_);
            widest = std::max(widest, widths.back());
        }
        // At most 420 wide, which leaves 376 for the words between the paddings.
        float w = std::min(kRoom, widest + 2 * kPad);
        // One line stands in 48 units, two in 74; the canvas gets 4 more below for the shadow.
        float h = 48 + kLine * static_cast<float>(lines.size() - 1);
        SdlCanvas cv(static_cast<int>(w), static_cast<int>(h) + 4, scale_, &fonts_);
        cv.rounded_rect(0, 2, w, h + 2, 25, rgb(0x000000, 0.2f));
        cv.rounded_rect(0, 0, w, h, 24, rgb(0x24324A, 0.92f));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Only a line too wide is set smaller: one of 470 units gets size 20 * 376 / 470 = 16,
            // the others keep 20.
            float size = widths[i] > w - 2 * kPad ? 20 * (w - 2 * kPad) / widths[i] : 20;
            cv.caption(lines[i], w / 2, 24 + kLine * static_cast<float>(i), size, rgb(0xFFFFFF), false);
        }
        it = toasts_.emplace(toast.text, make(cv.to_surface(), scale_)).first;
    }
    const Tex& t = it->second;
    if (!t.tex) return {};
    return {kDisplayWidth / 2.f - t.w / 2, 560, t.w, t.h};
}

// Draws only a toast that toast_rect has already made; otherwise it does nothing.
void SdlRenderer::draw_toast(const Toast& toast) {
    auto it = toasts_.find(toast.text);
    if (it == toasts_.end() || !it->second.tex) return;
    const Tex& t = it->second;
    // The alpha stays on the kept texture, so it is set anew at each draw.
    SDL_SetTextureAlphaMod(t.tex.get(), static_cast<Uint8>(toast_alpha(toast)));
    SDL_FRect d = toast_rect(toast);
    SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
}

// A blocking message: the game dimmed under a card with the text and the
// button that closes it (any tap does).
void SdlRenderer::draw_box(const std::string& text) {
    std::string key = "\x01" + text;  // beside the toasts, never one of them
    auto it = toasts_.find(key);
    if (it == toasts_.end()) {
        const float w = 360, pad = 24;
        TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(22 * scale_)));
        // Text is wrapped and measured in pixels, hence the scale: 312 units of room between the
        // paddings. The height is divided back into units below.
        sdl::SurfacePtr words(f ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour_of(0x24324A),
                                                                 static_cast<Uint32>((w - 2 * pad) * scale_))
                                : nullptr);
        float th = words ? static_cast<float>(words->h) / scale_ : 0;
        // Padding, words, a gap of 20, the button's 52, padding: words 30 high make a card of 150.
        // Without words the card still has its button.
        float h = pad + th + 20 + 52 + pad;
        SdlCanvas cv(static_cast<int>(w), static_cast<int>(h) + 4, scale_, &fonts_);
        cv.rounded_rect(0, 4, w, h, 22, rgb(0x000000, 0.25f));
        cv.rounded_rect(0, 0, w, h, 22, rgb(0xFFFFFF));
        if (words) cv.blit(words.get(), w / 2 - static_cast<float>(words->w) / scale_ / 2, pad);
        float by = pad + th + 20;
        cv.rounded_rect(w / 2 - 70, by, 140, 52, 26, rgb(0x2E7DD7));
        cv.caption(box_button_, w / 2, by + 26, 24, rgb(0xFFFFFF), false);
        it = toasts_.emplace(key, make(cv.to_surface(), scale_, true)).first;
    }
    // The dimming is drawn afresh each time, not kept with the card, and comes before the texture
    // test, so the game is dimmed even if the card could not be made.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 0x1B, 0x24, 0x33, 150);
    SDL_FRect all{0, 0, kDisplayWidth, kDisplayHeight};
    SDL_RenderFillRectF(r_, &all);
    const Tex& t = it->second;
    if (!t.tex) return;
    SDL_FRect d{kDisplayWidth / 2.f - t.w / 2, kDisplayHeight / 2.f - t.h / 2, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex.get(), nullptr, &d);
}

// Reads back the renderer's current target, so the frame must still be there when this is called.
bool SdlRenderer::save_png(const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // The game's frame alone, at the scale it is drawn, without the bars.
    SDL_Rect frame = drawn_frame(r_, w, h);
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || SDL_RenderReadPixels(r_, &frame, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    return write_png(s.get(), file, error);
}

// Draws the look's picture sheet, each cell a label and its picture's first frame, on a software
// renderer of its own, and writes it as a PNG.
bool SdlRenderer::write_sheet(Fonts& fonts, const Look& look, const std::string& file, std::string& error) {
    PictureSheet sheet = look.picture_sheet();
    sdl::SurfacePtr surf(SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr sr(surf ? SDL_CreateSoftwareRenderer(surf.get()) : nullptr);
    if (!sr) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        return false;
    }
    {
        SdlRenderer r(sr.get(), fonts, look);
        // Makes the glyphs up front at the renderer's scale. A cell may still have its own remade:
        // glyphs made at 1 serve a cell at 0.75, but not one at 0.5 or above 1.
        r.prepare_pictures();
        SDL_Color bg = colour_of(sheet.background);
        SDL_SetRenderDrawColor(sr.get(), bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(sr.get());
        TTF_Font* f = fonts.bold(sheet.label_size);
        for (const PictureSheet::Cell& cell : sheet.cells) {
            float y = cell.label_y;
            for (std::size_t start = 0; start <= cell.label.size();) {
                std::size_t end = std::min(cell.label.find('#', start), cell.label.size());
                Tex& t =
                    r.text_tex(cell.label.substr(start, end - start), f, sheet.label_size, sheet.label_colour, true);
                // An empty line has no texture and takes no height here, unlike in draw_text, so
                // "a##b" shows as two lines close together.
                if (t.tex) {
                    float fit = t.w > cell.label_room ? cell.label_room / t.w : 1;
                    SDL_FRect d{cell.label_x, y, t.w * fit, t.h * fit};
                    SDL_RenderCopyF(sr.get(), t.tex.get(), nullptr, &d);
                    y += t.h * fit;
                }
                start = end + 1;
            }
            r.draw_picture(cell.picture, 0, SDL_FRect{cell.x, cell.y, cell.w, cell.h});
        }
        SDL_RenderPresent(sr.get());
    }
    // The order matters: the inner renderer's textures went with the block above, then the SDL
    // renderer goes, and the surface it drew into outlives both to be written.
    sr.reset();
    return write_png(surf.get(), file, error);
}
