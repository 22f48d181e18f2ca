#include "platform/sdl/window.h"

#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <filesystem>
#include <future>

#include "engine/timing.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_sound.h"

namespace {
constexpr double kStep = 1.0 / kFramesPerSecond;
constexpr double kMaxCatchUp = 0.25;  // a stall longer than this is not made up
constexpr int kToastFrames = 2 * kFramesPerSecond;

bool headless_driver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && (std::string_view(d) == "offscreen" || std::string_view(d) == "dummy");
}

// Blocking: SDL's message box holds the game until closed. Where no box can
// be shown (no display, or a script that nobody can close it for) the text
// becomes a toast, as a non-blocking message always is.
class SdlMessages : public Messages {
public:
    SdlMessages(SDL_Window* w, std::string title, Toast& toast, bool can_block)
        : window_(w), title_(std::move(title)), toast_(toast), can_block_(can_block) {}
    void show(std::string_view text, bool blocking) override {
        std::string t(text);
        if (blocking && can_block_ &&
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title_.c_str(), t.c_str(), window_) == 0) {
            held = true;
            return;
        }
        toast_ = {t, kToastFrames};
    }
    bool held = false;  // a box held the game: the clock starts over

private:
    SDL_Window* window_;
    std::string title_;
    Toast& toast_;
    bool can_block_;
};

// A folder beside the program.
std::filesystem::path beside_program(const std::string& folder) {
    std::filesystem::path dir = folder;
    if (char* base = SDL_GetBasePath()) {
        dir = std::filesystem::path(base) / folder;
        SDL_free(base);
    }
    return dir;
}

class SdlLinks : public Links {
public:
    explicit SdlLinks(bool enabled) : enabled_(enabled) {}
    void open(std::string_view url) override {
        if (enabled_) SDL_OpenURL(std::string(url).c_str());  // hands the link over; does not wait
    }

private:
    bool enabled_;
};
}  // namespace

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

SdlLibs::~SdlLibs() {
    TTF_Quit();
    SDL_Quit();
}

// Declared in the order they are made; they go in the reverse order, every
// texture and font before its renderer and library.
struct SdlWindow::Parts {
    explicit Parts(const WindowConfig& c) : config(c), libs(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {}
    WindowConfig config;
    SdlLibs libs;
    Fonts fonts;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    bool vsync = false;
    std::unique_ptr<SdlRenderer> painter;
    std::unique_ptr<SdlSound> sound;
    Toast toast;
    std::unique_ptr<SdlMessages> messages;
    std::unique_ptr<SdlLinks> links;
    PointerInput input;
    Uint64 last = 0;
    std::string shown_screen;
};

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, WindowError& error, std::string& note) {
    auto p = std::make_unique<Parts>(config);
    if (!p->libs.ok) {
        error = {WindowError::Kind::NoVideo, p->libs.error};
        return nullptr;
    }
    // SDL falls back to its offscreen driver when there is no display: a
    // game played by hand would then run unseen until killed.
    if (!config.scripted && headless_driver()) {
        error = {WindowError::Kind::NoDisplay, SDL_GetCurrentVideoDriver()};
        return nullptr;
    }
    // The fonts open while the graphics driver loads (no font is used until
    // the first frame).
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    constexpr auto kBeside = std::launch::async;
#else
    constexpr auto kBeside = std::launch::deferred;
#endif
    std::string font_error;
    std::future<bool> fonts = std::async(kBeside, [&p, &font_error] { return p->fonts.open(font_error); });

    // The logical display, made as large as the desktop comfortably allows.
    int w = kDisplayWidth * config.scale, h = kDisplayHeight * config.scale;
    SDL_Rect usable;
    if (!headless_driver() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h - 60 < h) {
        double k = std::max(0.4, (usable.h - 60.0) / h);
        w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
    p->window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!p->window) {
        error.what = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->vsync = !config.scripted;
    p->renderer.reset(SDL_CreateRenderer(p->window.get(), -1,
                                         SDL_RENDERER_ACCELERATED | (p->vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (!p->renderer) {
        p->vsync = false;
        p->renderer.reset(SDL_CreateRenderer(p->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!p->renderer) {
        error.what = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!fonts.get()) {
        error.what = font_error;
        return nullptr;
    }
    // The aspect is kept whatever the window's shape: bars fill the rest.
    SDL_RenderSetLogicalSize(p->renderer.get(), kDisplayWidth, kDisplayHeight);

    p->sound = std::make_unique<SdlSound>(beside_program(config.sound_folder), config.sounds, note);
    p->messages = std::make_unique<SdlMessages>(p->window.get(), config.title, p->toast,
                                                !config.scripted && !headless_driver());
    p->links = std::make_unique<SdlLinks>(!headless_driver());
    p->last = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(p)));
}

SdlWindow::SdlWindow(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}

void SdlWindow::use_look(const Look& look) {
    p_->painter = std::make_unique<SdlRenderer>(p_->renderer.get(), p_->fonts, look);
}
SdlWindow::~SdlWindow() = default;

Sound& SdlWindow::sound() { return *p_->sound; }
Messages& SdlWindow::messages() { return *p_->messages; }
Links& SdlWindow::links() { return *p_->links; }

void SdlWindow::step(WindowGame& game, const Input& in) {
    game.step(in);
    if (p_->toast.frames_left > 0) --p_->toast.frames_left;
}

bool SdlWindow::show(const FrameView& frame) {
    // An unchanged frame is not painted, nor presented: the window keeps
    // showing it.
    if (!p_->painter->paint(frame, &p_->toast)) return false;
    // Without a display's vsync (a fast run, or the offscreen driver) a
    // software GL driver queues frame after frame unfinished, gigabytes
    // over a long script; reading one pixel waits for this one.
    if (p_->config.fast || headless_driver()) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(p_->renderer.get(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    }
    SDL_RenderPresent(p_->renderer.get());
    // A new screen has just freed the last one's art and painted its own:
    // the allocator hands the freed pages back rather than holding them.
    if (frame.screen != p_->shown_screen) {
        p_->shown_screen = frame.screen;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    return true;
}

// The window's pixels may be gone: it was uncovered, resized or restored.
void SdlWindow::window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: p_->painter->invalidate(); break;
        default: break;
    }
}

void SdlWindow::run_frame(WindowGame& game, const Input& in) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) game.quit();
        if (e.type == SDL_WINDOWEVENT) window_event(e.window);
    }
    step(game, in);
    show(game.frame());
    if (!p_->config.fast) pace();
}

bool SdlWindow::screenshot(const FrameView& frame, const std::string& file, std::string& error) {
    p_->painter->invalidate();  // the pixels read back are this paint's, whatever the renderer kept
    p_->painter->paint(frame, &p_->toast);
    bool ok = p_->painter->save_png(file, error);
    SDL_RenderPresent(p_->renderer.get());
    return ok;
}

// A script at its own pace: one frame every thirtieth of a second.
void SdlWindow::pace() {
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 target = p_->last + static_cast<Uint64>(kStep * freq);
    Uint64 now = SDL_GetPerformanceCounter();
    if (now < target) SDL_Delay(static_cast<Uint32>(static_cast<double>(target - now) * 1000 / freq));
    p_->last = std::max(target, SDL_GetPerformanceCounter() - static_cast<Uint64>(kStep * freq));
}

bool SdlWindow::set_paused(bool paused) {
    p_->sound->pause(paused);
    p_->last = SDL_GetPerformanceCounter();
    return paused;
}

int SdlWindow::play(WindowGame& game) {
    bool running = true, paused = false;
    p_->last = SDL_GetPerformanceCounter();
    double acc = 0;
    while (running && !game.quitting()) {
        SDL_Event e;
        bool got = paused ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
        while (got) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND: paused = set_paused(true); break;
                case SDL_APP_WILLENTERFOREGROUND:
                case SDL_APP_DIDENTERFOREGROUND: paused = set_paused(false); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) paused = set_paused(true);
                    else if (e.window.event == SDL_WINDOWEVENT_RESTORED) paused = set_paused(false);
                    window_event(e.window);
                    break;
                default: p_->input.feed(e); break;
            }
            got = SDL_PollEvent(&e);
        }
        if (paused) continue;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - p_->last) / static_cast<double>(SDL_GetPerformanceFrequency());
        p_->last = now;
        acc += std::min(elapsed, kMaxCatchUp);
        while (acc >= kStep && !game.quitting()) {
            step(game, p_->input.next());
            acc -= kStep;
            if (p_->messages->held) {  // the box held the game: none of that time is owed
                p_->messages->held = false;
                acc = 0;
                p_->last = SDL_GetPerformanceCounter();
            }
        }
        // Vsync paces a presented frame; one not presented waits here.
        if (!show(game.frame()) || !p_->vsync) SDL_Delay(static_cast<Uint32>(std::max(1.0, (kStep - acc) * 1000 / 2)));
    }
    return 0;
}

bool write_picture_sheet(const Look& look, const std::string& file, std::string& error) {
    SdlLibs libs(0);
    if (!libs.ok) {
        error = libs.error;
        return false;
    }
    Fonts fonts;
    return fonts.open(error) && SdlRenderer::write_sheet(fonts, look, file, error);
}
