// The bare SDL program the game's start-up and memory are set beside: a
// window of the game's size, a renderer, one frame presented. The frame
// holds one blended texture, as every frame of the game does: a GL driver
// that renders in software (llvmpipe) only builds its texturing code, and
// pages in that part of its LLVM library, when a texture is first drawn, so a
// frame that is only cleared would leave out a part of the driver that any
// program showing a picture holds.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <memory>

namespace {
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using WindowPtr = std::unique_ptr<SDL_Window, Freer<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Freer<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Freer<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Freer<SDL_Surface, SDL_FreeSurface>>;

int fail() {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
}

int draw_one_frame() {
    WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 432, 768, 0));
    if (!window) return fail();
    RendererPtr r(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!r) r.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!r) return fail();
    SDL_SetRenderDrawColor(r.get(), 255, 255, 255, 255);
    SDL_RenderClear(r.get());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    TexturePtr t(s ? SDL_CreateTextureFromSurface(r.get(), s.get()) : nullptr);
    s.reset();
    if (!t) return fail();
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect where{184, 352, 64, 64};
    SDL_RenderCopy(r.get(), t.get(), nullptr, &where);
    SDL_RenderPresent(r.get());
    return 0;
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail();
    int status = draw_one_frame();
    SDL_Quit();
    return status;
}
