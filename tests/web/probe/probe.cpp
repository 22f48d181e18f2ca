// A small program on the same libraries and page as the web build: it draws a
// text and colour emoji through SDL2_ttf, saves a PNG through SDL2_image, opens
// sound through SDL2_mixer, and counts touch taps in the 432 x 768 display, so
// that the browser tests can check the libraries and the page without the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 432;
constexpr int kHeight = 768;

// One static instance holds everything because the browser calls frame() and terka_script()
// separately, with no argument to carry state between them. last_x and last_y stay at -1 until the
// first press, and the widths and byte count stay 0 if their step fails.
struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* text = nullptr;
    SDL_Texture* emoji = nullptr;
    SDL_Rect text_rect{}, emoji_rect{};
    int lock_width = 0, flag_width = 0, png_bytes = 0;
    bool audio = false;
    int taps = 0, ups = 0;
    float last_x = -1, last_y = -1;
    bool ready = false;
} probe;

// Takes ownership of the surface and frees it. A null surface gives a null texture and leaves rect
// as it was. The shrink divides only the size drawn on screen, in whole numbers, while the texture
// keeps all its pixels: a surface 271 wide with shrink 2 gets a rect 135 wide.
SDL_Texture* texture_of(SDL_Surface* s, SDL_Rect& rect, int x, int y, int shrink = 1) {
    if (!s) return nullptr;
    rect = {x, y, s->w / shrink, s->h / shrink};
    SDL_Texture* t = SDL_CreateTextureFromSurface(probe.renderer, s);
    SDL_FreeSurface(s);
    return t;
}

// Measures by rendering, so the width reflects the shaping that SDL2_ttf really did. A failed
// render counts as 0, and SDL_FreeSurface accepts the null.
int width_of(TTF_Font* font, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    int w = s ? s->w : 0;
    SDL_FreeSurface(s);
    return w;
}

// A PNG written and read back through the virtual file system.
int png_round_trip() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return 0;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    int bytes = 0;
    // IMG_SavePNG returns 0 on success. The size is taken only once the file has also been decoded
    // again, so a failure at any step leaves the result at 0.
    if (IMG_SavePNG(s, "/tmp/probe.png") == 0) {
        if (SDL_Surface* back = IMG_Load("/tmp/probe.png")) {
            if (FILE* f = std::fopen("/tmp/probe.png", "rb")) {
                std::fseek(f, 0, SEEK_END);
                bytes = static_cast<int>(std::ftell(f));
                std::fclose(f);
            }
            SDL_FreeSurface(back);
        }
    }
    SDL_FreeSurface(s);
    return bytes;
}

void take(const SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP) return;
    if (e.type == SDL_FINGERUP) {
        ++probe.ups;
        return;
    }
    // The canvas is the display, as in the game's own input.
    probe.last_x = e.tfinger.x * kWidth;
    // Finger positions arrive as fractions from 0 to 1: a touch at 0.5, 0.25 becomes 216, 192.
    probe.last_y = e.tfinger.y * kHeight;
    ++probe.taps;
}

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) take(e);
    // The clear fills the whole output, bars included; the lighter rectangle after it covers just
    // the logical display, so the two colours show where the display ends.
    SDL_SetRenderDrawColor(probe.renderer, 0x1B, 0x24, 0x33, 255);
    SDL_RenderClear(probe.renderer);
    SDL_Rect display{0, 0, kWidth, kHeight};
    SDL_SetRenderDrawColor(probe.renderer, 0xEE, 0xF2, 0xF7, 255);
    SDL_RenderFillRect(probe.renderer, &display);
    SDL_RenderCopy(probe.renderer, probe.text, nullptr, &probe.text_rect);
    SDL_RenderCopy(probe.renderer, probe.emoji, nullptr, &probe.emoji_rect);
    if (probe.taps > 0) {
        SDL_FRect mark{probe.last_x - 12, probe.last_y - 12, 24, 24};
        SDL_SetRenderDrawColor(probe.renderer, 0xE0, 0x20, 0x20, 255);
        SDL_RenderFillRectF(probe.renderer, &mark);
    }
    SDL_RenderPresent(probe.renderer);
    // Told once, after the first present, so the page hears of it when a picture has been drawn. A
    // page without the callback is tolerated.
    if (!probe.ready) {
        probe.ready = true;
        EM_ASM({ Module.terkaReady&& Module.terkaReady(); });
    }
}

// The emoji size here is the halved one on screen, while lock_width and flag_width are unhalved
// surface widths, so they can't be compared directly.
std::string state_line() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(probe.renderer, &ow, &oh);
    SDL_GetWindowSize(probe.window, &ww, &wh);
    std::ostringstream o;
    o << "{\"taps\":" << probe.taps << ",\"ups\":" << probe.ups << ",\"last\":[" << probe.last_x << "," << probe.last_y
      << "],\"output\":[" << ow << "," << oh << "],\"window\":[" << ww << "," << wh << "],\"text\":["
      << probe.text_rect.w << "," << probe.text_rect.h << "],\"emoji\":[" << probe.emoji_rect.w << ","
      << probe.emoji_rect.h << "],\"lock_width\":" << probe.lock_width << ",\"flag_width\":" << probe.flag_width
      << ",\"png_bytes\":" << probe.png_bytes << ",\"audio\":" << (probe.audio ? "true" : "false") << "}\n";
    return o.str();
}

// EM_ASM runs synchronously and UTF8ToString copies the text, so the pointer need only last for
// this call.
void done(bool ok, const std::string& out) {
    EM_ASM({ Module.terkaScriptDone($0, UTF8ToString($1)); }, ok, out.c_str());
}

}  // namespace

// Blank lines are skipped but still counted, so a bad third line is reported as 3 even after an
// empty second. An error drops the output gathered so far. Taps show up in the state only after
// frame() has polled them.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_script(const char* text) {
    std::istringstream in(text);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty()) continue;
        if (line == "state") {
            out += state_line();
        } else {
            done(false, "terka: script line " + std::to_string(n) + ": unknown command '" + line + "'");
            return;
        }
    }
    done(true, out);
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0 ||
        (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    probe.window = SDL_CreateWindow("Terka", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    probe.renderer = SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!probe.window || !probe.renderer) {
        std::fprintf(stderr, "probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(probe.renderer, kWidth, kHeight);
    TTF_Font* bold = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 40);
    TTF_Font* emoji = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    if (!bold || !emoji) {
        std::fprintf(stderr, "probe: %s\n", TTF_GetError());
        return 1;
    }
    probe.text =
        texture_of(TTF_RenderUTF8_Blended(bold, "Mulai \xE2\x98\x85 \xC3\x97", SDL_Color{0x1B, 0x24, 0x33, 255}),
                   probe.text_rect, 40, 120);
    // A lock, a yellow square and Indonesia's flag, which is two characters
    // shaped into one picture.
    probe.emoji =
        texture_of(TTF_RenderUTF8_Blended(emoji, "\xF0\x9F\x94\x92\xF0\x9F\x9F\xA8\xF0\x9F\x87\xAE\xF0\x9F\x87\xA9",
                                          SDL_Color{255, 255, 255, 255}),
                   probe.emoji_rect, 40, 300, 2);
    probe.lock_width = width_of(emoji, "\xF0\x9F\x94\x92");
    probe.flag_width = width_of(emoji, "\xF0\x9F\x87\xAE\xF0\x9F\x87\xA9");
    probe.png_bytes = png_round_trip();
    // Failing to open sound doesn't stop the probe; the state line reports it instead.
    probe.audio = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    // The last argument makes this call never return, so nothing placed after it would run. A rate
    // of 0 leaves the pace to the browser's animation frames.
    emscripten_set_main_loop(frame, 0, 1);
}
