#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/timing.h"
#include "engine/world.h"
#include "riddle/answer_screen.h"
#include "special/motion.h"

namespace {
constexpr int kTextPx = 24;       // the game's text font, in units
constexpr float kTextRoom = 350;  // a wider line is narrowed to fit the hint board and the results card

SDL_Color colour_of(std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>(c & 0xFF), 255};
}

// The question picture a frame of a picture sprite shows: level and frame of
// its content, or level 0.
std::pair<int, int> picture_of(std::string_view sprite, int frame) {
    if (int l = picture_level(sprite, frame)) return {l, 0};
    if (int l = motion_picture_level(sprite, frame)) return {l, frame};
    return {0, 0};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Fonts& fonts, const Content& content)
    : r_(r), fonts_(fonts), content_(content), kit_{fonts} {
    building_.cmds.reserve(256);
    last_.cmds.reserve(256);
}

SdlRenderer::~SdlRenderer() {
    clear_scaled();
    for (auto& [k, t] : glyphs_) SDL_DestroyTexture(t.tex);
    if (card_.tex) SDL_DestroyTexture(card_.tex);
}

void SdlRenderer::clear_scaled() {
    for (auto& [k, v] : sprites_)
        for (Tex& t : v)
            if (t.tex) SDL_DestroyTexture(t.tex);
    sprites_.clear();
    for (auto* m : {&backdrops_, &toasts_})
        for (auto& [k, t] : *m)
            if (t.tex) SDL_DestroyTexture(t.tex);
    backdrops_.clear();
    toasts_.clear();
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    texts_.clear();
}

long long SdlRenderer::texture_count() const {
    long long n = static_cast<long long>(texts_.size() + backdrops_.size() + toasts_.size() + glyphs_.size());
    for (const auto& [k, v] : sprites_) n += static_cast<long long>(v.size());
    return n;
}

void SdlRenderer::begin_frame(double view_top) {
    building_.cmds.clear();
    building_.view_top = view_top;
}

void SdlRenderer::sprite(const Sprite& s, int frame, double x, double y, double xscale, double yscale) {
    Cmd c;
    c.kind = Cmd::SpriteCmd;
    c.sprite = s;
    c.frame = frame;
    c.x = x, c.y = y, c.xs = xscale, c.ys = yscale;
    building_.cmds.push_back(std::move(c));
}

void SdlRenderer::text(std::string_view text, double x, double y, const DrawState& state) {
    Cmd c;
    c.kind = Cmd::TextCmd;
    c.text = text;
    c.x = x, c.y = y;
    c.state = state;
    building_.cmds.push_back(std::move(c));
}

void SdlRenderer::label(std::string_view text, double x, double y, int size, std::uint32_t colour) {
    Cmd c;
    c.kind = Cmd::LabelCmd;
    c.text = text;
    c.x = x, c.y = y;
    c.size = size;
    c.colour = colour;
    building_.cmds.push_back(std::move(c));
}

void SdlRenderer::end_frame() {
    if (world_) building_.screen = world_->screen();
    std::swap(last_, building_);
}

// Art is drawn at the pixels the window really has, so that it stays crisp
// on a high-density screen; it is redrawn when that changes.
void SdlRenderer::update_scale() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow <= 0) return;
    float s = std::min(static_cast<float>(ow) / kDisplayWidth, static_cast<float>(oh) / kDisplayHeight);
    float q = std::clamp(std::ceil(s * 2) / 2, 1.f, 4.f);
    if (q != scale_) {
        clear_scaled();
        scale_ = q;
    }
}

Tex SdlRenderer::make(SDL_Surface* s, float scale) {
    Tex t;
    if (!s) return t;
    t.tex = SDL_CreateTextureFromSurface(r_, s);
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    t.w = static_cast<float>(s->w) / scale;
    t.h = static_cast<float>(s->h) / scale;
    SDL_FreeSurface(s);
    return t;
}

Tex& SdlRenderer::sprite_tex(const Sprite& s, int frame) {
    auto it = sprites_.find(std::string(s.name));
    if (it == sprites_.end()) it = sprites_.emplace(std::string(s.name), std::vector<Tex>{}).first;
    auto& v = it->second;
    size_t f = static_cast<size_t>(std::max(frame, 0));
    if (v.size() <= f) v.resize(f + 1);
    if (!v[f].tex) v[f] = make(paint_sprite(s, frame, scale_, kit_), scale_);
    return v[f];
}

Tex& SdlRenderer::text_tex(const std::string& line, TTF_Font* font, int px, std::uint32_t colour, bool bold) {
    auto key = std::make_tuple(line, px, colour, bold);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* s = line.empty() || !font ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), colour_of(colour));
        it = texts_.emplace(key, make(s, scale_)).first;
    }
    it->second.used = draws_;
    return it->second;
}

Tex& SdlRenderer::backdrop(const std::string& screen) {
    auto it = backdrops_.find(screen);
    if (it == backdrops_.end()) it = backdrops_.emplace(screen, make(paint_backdrop(screen, scale_, kit_), scale_)).first;
    return it->second;
}

void SdlRenderer::evict() {
    // The glyphs of pictures left behind; a picture drawn again makes them anew.
    if (glyphs_.size() >= 256) {
        for (auto it = glyphs_.begin(); it != glyphs_.end();) {
            if (draws_ - it->second.used > 300) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = glyphs_.erase(it);
                prepared_.assign(prepared_.size(), false);
            } else {
                ++it;
            }
        }
    }
    if (texts_.size() < 512) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (draws_ - it->second.used > 300) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::prepare_pictures() {
    for (size_t level = 0; level < content_.pictures.size(); ++level) prepare_picture(static_cast<int>(level));
}

// A picture's glyphs are made the first time it is drawn: rendering the emoji
// of all 128 at start would hold up the first frame.
void SdlRenderer::prepare_picture(int level) {
    if (!card_.tex) {
        Canvas c(kPictureWidth, kPictureHeight, kPictureScale);
        paint_picture_card(c, 0, 0, kPictureWidth, kPictureHeight - 3);
        card_ = make(c.to_surface(), kPictureScale);
    }
    if (prepared_.size() != content_.pictures.size()) prepared_.assign(content_.pictures.size(), false);
    if (prepared_[static_cast<size_t>(level)]) return;
    prepared_[static_cast<size_t>(level)] = true;
    {
        const Picture& p = content_.pictures[static_cast<size_t>(level)];
        for (const auto& frame : p.frames)
            for (const PictureItem& it : frame) {
                bool emoji = it.kind == PictureItem::Kind::Emoji;
                auto key = std::make_tuple(emoji ? 1 : 0, it.text, emoji ? 0 : it.size, emoji ? 0u : it.colour);
                if (glyphs_.count(key)) continue;
                SDL_Surface* s = nullptr;
                if (emoji) s = TTF_RenderUTF8_Blended(fonts_.emoji(), it.text.c_str(), SDL_Color{255, 255, 255, 255});
                else if (TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(it.size * kPictureScale))))
                    s = TTF_RenderUTF8_Blended(f, it.text.c_str(), colour_of(it.colour));
                glyphs_.emplace(key, make(s, emoji ? 1.f : kPictureScale));
            }
    }
}

void SdlRenderer::draw_picture(int level, int pframe, const SDL_FRect& dst) {
    prepare_picture(level);
    SDL_RenderCopyF(r_, card_.tex, nullptr, &dst);
    const Picture& p = content_.pictures[static_cast<size_t>(level)];
    if (p.frames.empty()) return;
    const auto& items = p.frames[static_cast<size_t>(std::clamp(pframe, 0, static_cast<int>(p.frames.size()) - 1))];
    float kx = dst.w / kPictureWidth, ky = dst.h / kPictureHeight;
    for (const PictureItem& it : items) {
        bool emoji = it.kind == PictureItem::Kind::Emoji;
        auto g = glyphs_.find(std::make_tuple(emoji ? 1 : 0, it.text, emoji ? 0 : it.size, emoji ? 0u : it.colour));
        if (g == glyphs_.end() || !g->second.tex) continue;
        g->second.used = draws_;
        const Tex& t = g->second;
        // The emoji font has one size: its glyph is scaled to the item's height.
        float h = emoji ? static_cast<float>(it.size) : t.h;
        float w = emoji ? t.w * h / t.h : t.w;
        SDL_FRect d{dst.x + (static_cast<float>(it.x) - w / 2) * kx, dst.y + (static_cast<float>(it.y) - h / 2) * ky, w * kx, h * ky};
        SDL_RenderCopyF(r_, t.tex, nullptr, &d);
    }
}

void SdlRenderer::draw_sprite(const Cmd& c, double view_top) {
    const Sprite& s = c.sprite;
    double l = c.x - s.origin_x * c.xs, t = c.y - view_top - s.origin_y * c.ys;
    double w = s.width * c.xs, h = s.height * c.ys;
    int flip = SDL_FLIP_NONE;
    if (w < 0) l += w, w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) t += h, h = -h, flip |= SDL_FLIP_VERTICAL;
    if (l > kDisplayWidth || t > kDisplayHeight || l + w < 0 || t + h < 0 || w == 0 || h == 0) return;
    SDL_FRect dst{static_cast<float>(l), static_cast<float>(t), static_cast<float>(w), static_cast<float>(h)};
    if (auto [level, pframe] = picture_of(s.name, c.frame); level > 0) {
        draw_picture(level, pframe, dst);
        return;
    }
    Tex& tex = sprite_tex(s, std::min(c.frame, std::max(s.frames, 1) - 1));
    if (tex.tex) SDL_RenderCopyExF(r_, tex.tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::draw_text(const Cmd& c, double view_top) {
    int px = static_cast<int>(std::lround((kTextPx + 6 * c.state.font) * scale_));
    TTF_Font* f = fonts_.text(px);
    if (!f) return;
    float y = static_cast<float>(c.y - view_top);
    float skip = static_cast<float>(TTF_FontLineSkip(f)) / scale_;
    size_t start = 0;
    while (start <= c.text.size()) {
        size_t end = c.text.find('#', start);
        if (end == std::string::npos) end = c.text.size();
        std::string line = c.text.substr(start, end - start);
        Tex& t = text_tex(line, f, px, c.state.colour, false);
        float fit = t.w > kTextRoom ? kTextRoom / t.w : 1;
        if (t.tex) {
            float w = t.w * fit, h = t.h * fit;
            float x = static_cast<float>(c.x) - (c.state.align == Align::Centre ? w / 2 : 0);
            SDL_FRect d{x, y, w, h};
            SDL_RenderCopyF(r_, t.tex, nullptr, &d);
        }
        y += skip * fit;
        start = end + 1;
    }
}

void SdlRenderer::draw_label(const Cmd& c, double view_top) {
    if (c.size <= 0 || c.text.empty()) return;
    int px = static_cast<int>(std::lround(c.size * scale_));
    Tex& t = text_tex(c.text, fonts_.bold(px), px, c.colour, true);
    if (!t.tex) return;
    SDL_FRect d{static_cast<float>(c.x) - t.w / 2, static_cast<float>(c.y - view_top) - t.h / 2, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex, nullptr, &d);
}

void SdlRenderer::draw_toast(const Toast& toast) {
    auto it = toasts_.find(toast.text);
    if (it == toasts_.end()) {
        int tw = 0, th = 0;
        TTF_Font* f = fonts_.bold(static_cast<int>(std::lround(20 * scale_)));
        if (f) TTF_SizeUTF8(f, toast.text.c_str(), &tw, &th);
        float w = std::min(420.f, static_cast<float>(tw) / scale_ + 44);
        Canvas cv(static_cast<int>(w), 52, scale_);
        cv.rounded_rect(0, 2, w, 50, 25, rgb(0x000000, 0.2f));
        cv.rounded_rect(0, 0, w, 48, 24, rgb(0x24324A, 0.92f));
        kit_.caption(cv, toast.text, w / 2, 24, 20, rgb(0xFFFFFF), false);
        it = toasts_.emplace(toast.text, make(cv.to_surface(), scale_)).first;
    }
    const Tex& t = it->second;
    if (!t.tex) return;
    // Fades out over its last few frames.
    float a = std::clamp(static_cast<float>(toast.frames_left) / 8.f, 0.f, 1.f);
    SDL_SetTextureAlphaMod(t.tex, static_cast<Uint8>(a * 255));
    SDL_FRect d{kDisplayWidth / 2.f - t.w / 2, 560, t.w, t.h};
    SDL_RenderCopyF(r_, t.tex, nullptr, &d);
}

void SdlRenderer::paint(const Toast* toast) {
    update_scale();
    ++draws_;
    SDL_SetRenderDrawColor(r_, 0x1B, 0x24, 0x33, 255);
    SDL_RenderClear(r_);
    Tex& bd = backdrop(last_.screen);
    if (bd.tex) {
        SDL_FRect d{0, 0, kDisplayWidth, kDisplayHeight};
        SDL_RenderCopyF(r_, bd.tex, nullptr, &d);
    }
    for (const Cmd& c : last_.cmds) {
        switch (c.kind) {
            case Cmd::SpriteCmd: draw_sprite(c, last_.view_top); break;
            case Cmd::TextCmd: draw_text(c, last_.view_top); break;
            case Cmd::LabelCmd: draw_label(c, last_.view_top); break;
        }
    }
    if (toast && toast->frames_left > 0 && !toast->text.empty()) draw_toast(*toast);
    evict();
}

bool SdlRenderer::save_png(const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // The frame is opaque: the alpha the renderer leaves is meaningless.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        ok = rgb && IMG_SavePNG(rgb, file.c_str()) == 0;
        if (rgb) SDL_FreeSurface(rgb);
    }
    if (!ok) error = "cannot write " + file + ": " + SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderer::picture_sheet(Fonts& fonts_, const Content& content_, const std::string& file, std::string& error) {
    // Eight across, one cell for each level in level order.
    constexpr int kCols = 8, kCellW = 240, kCellH = 160, kGap = 12, kLabelH = 26;
    int rows = (kLevels + kCols - 1) / kCols;
    int W = kCols * (kCellW + kGap) + kGap, H = rows * (kCellH + kLabelH + kGap) + kGap;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sr = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
    if (!sr) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        if (surf) SDL_FreeSurface(surf);
        return false;
    }
    {
        SdlRenderer sheet(sr, fonts_, content_);
        sheet.prepare_pictures();
        SDL_SetRenderDrawColor(sr, 0xEE, 0xF2, 0xF7, 255);
        SDL_RenderClear(sr);
        TTF_Font* f = fonts_.bold(18);
        for (int level = 1; level <= kLevels; ++level) {
            int col = (level - 1) % kCols, row = (level - 1) / kCols;
            float x = static_cast<float>(kGap + col * (kCellW + kGap));
            float y = static_cast<float>(kGap + row * (kCellH + kLabelH + kGap));
            std::string name = std::to_string(level) + "  " + content_.answers[static_cast<size_t>(level)];
            Tex& t = sheet.text_tex(name, f, 18, 0x24324A, true);
            if (t.tex) {
                // A long answer is cut at the cell's edge, not squeezed.
                float w = std::min(t.w, static_cast<float>(kCellW - 4));
                SDL_Rect src{0, 0, static_cast<int>(w), static_cast<int>(t.h)};
                SDL_FRect d{x + 4, y, w, t.h};
                SDL_RenderCopyF(sr, t.tex, &src, &d);
            }
            SDL_FRect cell{x, y + kLabelH, kCellW, kCellH};
            sheet.draw_picture(level, 0, cell);
        }
        SDL_RenderPresent(sr);
    }
    SDL_DestroyRenderer(sr);
    SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_NONE);
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGB24, 0);
    bool ok = out && IMG_SavePNG(out, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + SDL_GetError();
    if (out) SDL_FreeSurface(out);
    SDL_FreeSurface(surf);
    return ok;
}
