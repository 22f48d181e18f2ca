#pragma once
// Every SDL resource has one owner: these pointers free it when they go,
// on every road out, an exception's included.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace sdl {
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, Freer<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Freer<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Freer<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Freer<SDL_Surface, SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, Freer<TTF_Font, TTF_CloseFont>>;
}  // namespace sdl
