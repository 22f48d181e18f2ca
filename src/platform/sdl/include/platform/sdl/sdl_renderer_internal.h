#pragma once
// What the renderer's own files share; nothing outside them includes this.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/sdl_renderer.h"

namespace sdl {
inline SDL_Color colour_of(std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>(c & 0xFF), 255};
}

// Fades out over its last few frames.
inline int toast_alpha(const Toast& toast) {
    return static_cast<int>(std::clamp(static_cast<float>(toast.frames_left) / 8.f, 0.f, 1.f) * 255);
}
}  // namespace sdl
