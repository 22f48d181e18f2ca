// F11 and Alt+Enter switch the window to and from fullscreen, as a desktop
// game's do. (Built with the SDL platform: see cmake/sdl.cmake.)
#include <gtest/gtest.h>

#include "platform/sdl/window.h"

namespace {
// Zero-initialised, so fields not set here stay 0. With the defaults it is a first press without
// modifiers; repeat 1 stands for the events a held key keeps sending.
SDL_KeyboardEvent key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent k{};
    k.type = SDL_KEYDOWN;
    k.state = SDL_PRESSED;
    k.repeat = repeat;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    return k;
}
}  // namespace

// Each row goes straight to fullscreen_key, so no window or SDL start-up is needed. The repeat row
// matters because a held F11 would otherwise flip the window back and forth.
TEST(Fullscreen, F11AndAltEnterAreTheKeysAndNothingElse) {
    struct Case {
        const char* what;
        SDL_KeyboardEvent key;
        bool switches;
    } cases[] = {
        {"F11", key(SDLK_F11), true},
        {"Alt+Enter", key(SDLK_RETURN, KMOD_LALT), true},
        {"AltGr+Enter", key(SDLK_RETURN, KMOD_RALT), true},
        {"Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_LALT), true},
        {"Enter alone", key(SDLK_RETURN), false},
        {"Ctrl+Enter", key(SDLK_RETURN, KMOD_LCTRL), false},
        {"F10", key(SDLK_F10), false},
        {"Escape, the back key", key(SDLK_ESCAPE), false},
        {"F11 held down, repeating", key(SDLK_F11, KMOD_NONE, 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(fullscreen_key(c.key), c.switches) << c.what;
}

TEST(Fullscreen, TheSwitchGoesToTheDesktopsSizeAndBack) {
    // Set before the video subsystem starts, since SDL picks its driver then; this one needs no
    // display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 432, 768, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    // Two bits, 0x1001: exclusive fullscreen sets only 0x1, so comparing the masked flags with the
    // whole value tells the desktop kind from it.
    const Uint32 full = SDL_WINDOW_FULLSCREEN_DESKTOP;
    EXPECT_EQ(SDL_GetWindowFlags(w) & full, 0u);
    toggle_fullscreen(w);
    EXPECT_EQ(SDL_GetWindowFlags(w) & full, full) << "not fullscreen after the first switch";
    toggle_fullscreen(w);
    EXPECT_EQ(SDL_GetWindowFlags(w) & full, 0u) << "still fullscreen after the second switch";
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
