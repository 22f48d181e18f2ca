#pragma once
// The window's services that are not drawing: message boxes and toasts, and
// links, as the window and the page show them.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "engine/timing.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/web.h"

inline constexpr int kToastFrames = 2 * kFramesPerSecond;

// True under SDL's offscreen or dummy video driver: nobody sees the window.
bool headless_driver();

// A folder beside the program.
std::filesystem::path beside_program(const std::string& folder);

// Blocking: a box holds the game until it is closed: SDL's message box on a
// desktop, one the window draws itself in a browser (the page's own alert
// would stop the page). Where no box can be shown (no display, or a script
// that nobody can close it for) the text becomes a toast, as a non-blocking
// message always is.
class SdlMessages : public Messages {
public:
    enum class Boxes { None, System, Drawn };
    SdlMessages(SDL_Window* w, std::string title, Toast& toast, Boxes boxes, const bool& scripting)
        : window_(w), title_(std::move(title)), toast_(toast), boxes_(boxes), scripting_(scripting) {}
    void show(std::string_view text, bool blocking) override {
        std::string t(text);
        if (blocking && !scripting_) {
            if (boxes_ == Boxes::System &&
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title_.c_str(), t.c_str(), window_) == 0) {
                held = true;
                return;
            }
            if (boxes_ == Boxes::Drawn) {
                toast_ = {t, 1, true};
                return;
            }
        }
        toast_ = {t, kToastFrames};
    }
    bool held = false;  // a box held the game: the clock starts over

private:
    SDL_Window* window_;
    std::string title_;
    Toast& toast_;
    Boxes boxes_;
    const bool& scripting_;
};

class SdlLinks : public Links {
public:
    explicit SdlLinks(bool enabled) : enabled_(enabled) {}
    void open(std::string_view url) override {
        if (!enabled_) return;
        // In a page the page opens it: SDL's new tab would keep a hold on the game's page.
        if constexpr (kInBrowser)
            web_open_link(url);
        else
            SDL_OpenURL(std::string(url).c_str());  // hands the link over; does not wait
    }

private:
    bool enabled_;
};
