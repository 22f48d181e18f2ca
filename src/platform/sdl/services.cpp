/*
 * Keeps SDL and SDL2_ttf running while an SdlLibs lives, with a failed start told through its
 * error, and answers questions about the video driver and folders.
 */
#include "platform/sdl/services.h"

#include <SDL_ttf.h>

#include "platform/sdl/window.h"

bool headless_driver() {
    const char* d = SDL_GetCurrentVideoDriver();
    // Null until SDL's video has started, which counts as not headless.
    return d && (std::string_view(d) == "offscreen" || std::string_view(d) == "dummy");
}

std::filesystem::path beside_program(const std::string& folder) {
    // Without a base path, the folder stays relative to the working directory.
    std::filesystem::path dir = folder;
    if (char* base = SDL_GetBasePath()) {
        dir = std::filesystem::path(base) / folder;
        SDL_free(base);
    }
    return dir;
}

SdlLibs::SdlLibs(Uint32 flags) {
    // Portrait, and the back button for the game, on a phone.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(flags) != 0) {
        error = SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf: ") + TTF_GetError();
        return;
    }
    ok = true;
}

// Runs after a failed start too: the constructor returns early, it does not throw.
SdlLibs::~SdlLibs() {
    TTF_Quit();
    SDL_Quit();
}
