#pragma once
// The SDL front end: a window of the display's shape with its renderer,
// the pointer (mouse and touch as one), sound, fonts, message boxes and
// links. It plays whatever game it is handed, by hand or one scripted frame
// at a time, and paints what the game's look gives it; it knows no screen
// and no entity of the game.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/look.h"
#include "engine/platform.h"
#include "engine/world.h"

struct WindowConfig {
    std::string title;  // of the window and its message boxes
    bool scripted = false;  // a script plays: no blocking boxes, no vsync
    bool fast = false;  // a script as fast as it goes, not at 30 frames a second
    int scale = 1;  // the window's size in display sizes (its pixel density)
    std::string sound_folder = "sounds";  // beside the program: NAME.wav for each sound
    std::string box_button = "OK";  // the label of a drawn message box's button
    std::span<const std::string_view> sounds;
    // Where a shared picture is saved when the desktop names no pictures folder.
    std::filesystem::path share_fallback = ".";
};

// Why the window did not open.
struct WindowError {
    enum class Kind { NoVideo, NoDisplay, Other } kind = Kind::Other;
    std::string what;  // NoDisplay: the video driver SDL fell back to
};

// What the window plays.
class WindowGame {
public:
    virtual ~WindowGame() = default;
    virtual void step(const Input& in) = 0;  // one frame of logic
    virtual FrameView frame() const = 0;  // the last frame it drew
    virtual bool quitting() const = 0;
    virtual void quit() = 0;
    // A script played between the display frames of a live game (the web
    // page's driver): true when it ran this display frame's logic.
    virtual bool drive() { return false; }
};

// SDL and its libraries, started and stopped once.
class SdlLibs {
public:
    explicit SdlLibs(Uint32 flags);
    ~SdlLibs();
    SdlLibs(const SdlLibs&) = delete;
    SdlLibs& operator=(const SdlLibs&) = delete;
    bool ok = false;
    std::string error;
};

class SdlWindow {
public:
    // The window, or null with why; `note` says what plays silent.
    static std::unique_ptr<SdlWindow> open(const WindowConfig& config, WindowError& error, std::string& note);
    // What the game looks like: told once, before anything is shown.
    void use_look(const Look& look);
    // The window manager's icon: a square of a frame, painted as write_frame_square paints it.
    void set_icon(const Look& look, const FrameView& frame, SDL_FRect area);
    static constexpr int kIconSize = 64;
    ~SdlWindow();

    // The window's services as a platform: its sound, boxes and toasts,
    // links and sharing (once the look is told), with the game's renderer
    // and store.
    // A page's ad service, if any, and the system the game believes it runs on.
    Platform platform(Renderer& renderer, Store& store, AdService* ads = nullptr, Os os = Os::Desktop);

    // Played by hand until the window closes: a tick every display frame.
    // In a browser the page calls the ticks, and this never returns.
    int play(WindowGame& game);
    // One display frame: the window's events, the logic frames that are due
    // (30 a second, a stall not made up), the painting. False once the game
    // or the window has ended.
    bool tick(WindowGame& game);
    // One frame of a script: the window's events, the logic, the painting.
    void run_frame(WindowGame& game, const Input& in);
    // Paints the frame again and writes it as a PNG.
    bool screenshot(const FrameView& frame, const std::string& file, std::string& error);

private:
    struct Parts;
    explicit SdlWindow(std::unique_ptr<Parts> parts);
    // The steps of open: the window and its renderer, then the services.
    static bool open_renderer(Parts& p, WindowError& error);
    static void open_services(Parts& p, std::string& note);
    void step(WindowGame& game, const Input& in);
    bool show(const FrameView& frame);  // false: nothing changed, nothing presented
    void window_event(const SDL_WindowEvent& e);
    void pace();
    bool set_paused(bool p);
    bool take_events(WindowGame& game);
    void hold_for_box();
    void later_files();
    void load_a_sound();
    void between();  // in a page, the work between its display frames
    std::unique_ptr<Parts> p_;
};

// F11 or Alt+Enter: the key that switches the window to and from fullscreen.
bool fullscreen_key(const SDL_KeyboardEvent& key);
void toggle_fullscreen(SDL_Window* window);

// The look's picture sheet as a PNG, without a window.
bool write_picture_sheet(const Look& look, const std::string& file, std::string& error);
// A square of a frame as a size x size PNG (an app icon): `area` in display
// units, the frame painted by the look as the window paints it.
bool write_frame_square(const Look& look, const FrameView& frame, SDL_FRect area, int size, const std::string& file,
                        std::string& error);
