#include "platform/sdl/window.h"

#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>

#include "engine/timing.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/services.h"
#include "platform/sdl/share.h"
#include "platform/sdl/web.h"

namespace {
constexpr double kStep = 1.0 / kFramesPerSecond;
constexpr double kMaxCatchUp = 0.25;  // a stall longer than this is not made up
// Of a display frame, for art painted ahead: more when nothing changed on it.
constexpr double kAheadMs = 6, kAheadIdleMs = 12;
}  // namespace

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
    const Look* look = nullptr;  // the painter's
    std::unique_ptr<SdlSound> sound;
    Toast toast;
    std::unique_ptr<SdlMessages> messages;
    std::unique_ptr<SdlLinks> links;
    std::unique_ptr<SdlSharing> sharing;
    PointerInput input;
    Uint64 last = 0;
    double acc = 0;  // logic time owed, seconds
    bool paused = false;  // the app is in the background
    bool scripting = false;  // a script plays the frames
    bool held = false;  // an ad covers the page: its input is not the game's
    bool shown = false;  // the first frame has been shown
    bool presented = false;  // the last tick presented a frame
    bool was_down = false;  // the pointer, in the last step
    bool tap_owed = false;  // a step has answered a release, not yet presented
    std::string shown_screen;
    std::size_t sounds_due = 0;  // the later files' sounds not loaded yet
    std::filesystem::path sounds_at;  // where they are
    std::vector<std::string> sounds_missing;  // those of them that could not be read
};

namespace {
// The logical display, made as large as the desktop comfortably allows.
void window_size(const WindowConfig& config, int& w, int& h) {
    w = kDisplayWidth * config.scale, h = kDisplayHeight * config.scale;
    SDL_Rect usable;
    if (!headless_driver() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h - 60 < h) {
        double k = std::max(0.4, (usable.h - 60.0) / h);
        w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
}
}  // namespace

bool SdlWindow::open_renderer(Parts& p, WindowError& error) {
    int w = 0, h = 0;
    window_size(p.config, w, h);
    auto make_window = [&](Uint32 density) {
        p.window.reset();  // one window at a time: in a page, every window is the one canvas
        p.window.reset(SDL_CreateWindow(p.config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | density));
        if (!p.window) error.what = std::string("cannot open a window: ") + SDL_GetError();
        return p.window != nullptr;
    };
    if (!make_window(SDL_WINDOW_ALLOW_HIGHDPI)) return false;
    p.vsync = !p.config.scripted;
    p.renderer.reset(
        SDL_CreateRenderer(p.window.get(), -1, SDL_RENDERER_ACCELERATED | (p.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (!p.renderer) {
        // No GPU (a browser without WebGL 2). SDL's software renderer draws
        // into a surface of the window's size in points, while a high-density
        // window has more pixels than that: it would fill only their top-left
        // part. A window of one pixel a point is filled whole.
        p.vsync = false;
        if (!make_window(0)) return false;
        p.renderer.reset(SDL_CreateRenderer(p.window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!p.renderer) {
        error.what = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // The aspect is kept whatever the window's shape: bars fill the rest.
    SDL_RenderSetLogicalSize(p.renderer.get(), kDisplayWidth, kDisplayHeight);
    return true;
}

void SdlWindow::open_services(Parts& p, std::string& note) {
    p.sound = std::make_unique<SdlSound>(beside_program(p.config.sound_folder), p.config.sounds, note);
#ifdef __EMSCRIPTEN__
    auto boxes = SdlMessages::Boxes::Drawn;
#else
    auto boxes = SdlMessages::Boxes::System;
#endif
    if (p.config.scripted || headless_driver()) boxes = SdlMessages::Boxes::None;
    p.messages = std::make_unique<SdlMessages>(p.window.get(), p.config.title, p.toast, boxes, p.scripting);
    p.links = std::make_unique<SdlLinks>(!headless_driver());
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, WindowError& error, std::string& note) {
#ifdef __GLIBC__
    // Pictures painted at 3x are large and short-lived, on several threads:
    // each is given its own pages and hands them back when freed, rather
    // than stay in an arena to the next trim.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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

    if (!open_renderer(*p, error)) return nullptr;
    if (!fonts.get()) {
        error.what = font_error;
        return nullptr;
    }
    open_services(*p, note);
    p->last = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(p)));
}

SdlWindow::SdlWindow(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}

void SdlWindow::use_look(const Look& look) {
    p_->look = &look;
    p_->painter = std::make_unique<SdlRenderer>(p_->renderer.get(), p_->fonts, look);
    p_->painter->set_box_button(p_->config.box_button);
    p_->painter->paint_in_pieces(kInBrowser);
    p_->sharing = std::make_unique<SdlSharing>(p_->fonts, look, p_->toast, p_->config.share_fallback);
}
SdlWindow::~SdlWindow() = default;

Platform SdlWindow::platform(Renderer& renderer, Store& store, AdService* ads, Os os) {
    return {.renderer = renderer,
            .sound = *p_->sound,
            .messages = *p_->messages,
            .links = *p_->links,
            .store = store,
            .ads = ads ? *ads : none<NoAds>(),
            .os = os,
            .sharing = *p_->sharing};
}

void SdlWindow::step(WindowGame& game, const Input& in) {
    p_->tap_owed = p_->tap_owed || (p_->was_down && !in.pointer_down);
    p_->was_down = in.pointer_down;
    game.step(in);
    if (p_->toast.frames_left > 0 && !p_->toast.holds) --p_->toast.frames_left;
}

bool SdlWindow::show(const FrameView& frame) {
    // An unchanged frame is not painted, nor presented: the window keeps
    // showing it.
    if (!p_->painter->paint(frame, &p_->toast)) return false;
    // Without a display's vsync (a fast run, or the offscreen driver) a
    // software GL driver queues frame after frame unfinished, gigabytes
    // over a long script; reading one pixel waits for this one.
    if ((p_->config.fast || headless_driver()) && !kInBrowser) {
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
    // In a page, a script's frames run between two display frames: the tick
    // that runs them takes the events and shows the last frame.
    if (kInBrowser) {
        p_->scripting = true;
        step(game, in);
        return;
    }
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
    if (paused == p_->paused) return paused;
    p_->sound->pause(paused);
    p_->last = SDL_GetPerformanceCounter();
    return paused;
}

// F11, or Alt+Enter, as in most desktop games; a held key repeats nothing.
bool fullscreen_key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return false;
    SDL_Keycode c = k.keysym.sym;
    return c == SDLK_F11 || ((c == SDLK_RETURN || c == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
}

// The desktop's own size, not a video mode change: the logical size keeps the game's shape.
void toggle_fullscreen(SDL_Window* w) {
    bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The window's events since the last display frame. False when it closes.
bool SdlWindow::take_events(WindowGame& game) {
    bool open = true;
    // An ad came over the game: a finger down on it lifts unheard, where no
    // button is, and nothing reaches the game until the ad has gone.
    if (web_input_held() && !p_->held) p_->input.let_go();
    p_->held = web_input_held();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: p_->paused = set_paused(true); break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: p_->paused = set_paused(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    p_->paused = set_paused(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    p_->paused = set_paused(false);
                window_event(e.window);
                break;
            case SDL_KEYDOWN:
                if (fullscreen_key(e.key)) {
                    toggle_fullscreen(p_->window.get());
                    break;
                }
                [[fallthrough]];
            default:
                // A script owns the frames: what a finger does meanwhile is not the game's.
                if (p_->scripting || p_->held) break;
                if (p_->input.feed(e) && p_->toast.holds) hold_for_box();
                break;
        }
    }
    (void)game;
    return open;
}

// A drawn box holds the game: the release of a press, or the back key,
// closes it, and none of that input reaches the game under it.
void SdlWindow::hold_for_box() {
    PointerInput::Dropped d = p_->input.drop_pending();
    if (!d.release && !d.back) return;
    p_->toast = {};
    p_->acc = 0;
    p_->last = SDL_GetPerformanceCounter();
}

// In a page, the files that follow the title have arrived: the emoji font
// opens, and the painter makes its pictures again (one painted before drew
// no emoji); the rest of its art stays. The sounds load one a display frame.
void SdlWindow::later_files() {
    if (!p_->fonts.open_emoji()) std::fprintf(stderr, "terka: the emoji font could not be opened\n");
    if (p_->painter) p_->painter->forget_pictures();
    p_->sounds_due = p_->config.sounds.size();
    p_->sounds_at = beside_program(p_->config.sound_folder);
    p_->sounds_missing.clear();
}

// One of the later sounds; the ones missing are told once, after the last.
void SdlWindow::load_a_sound() {
    if (p_->sounds_due == 0) return;
    std::size_t i = p_->config.sounds.size() - p_->sounds_due--;
    p_->sound->load(p_->sounds_at, p_->config.sounds.subspan(i, 1), p_->sounds_missing);
    if (p_->sounds_due == 0 && !p_->sounds_missing.empty())
        std::fprintf(stderr, "terka: %s\n", SdlSound::missing_note(p_->sounds_missing).c_str());
}

bool SdlWindow::tick(WindowGame& game) {
    if (game.quitting()) return false;
    if (web_later_files_arrived()) later_files();
    p_->scripting = game.drive();
    bool open = take_events(game);
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - p_->last) / static_cast<double>(SDL_GetPerformanceFrequency());
    p_->last = now;
    if (p_->scripting || p_->paused || p_->toast.holds) {
        p_->acc = 0;  // none of this time is owed to the game
    } else {
        p_->acc += std::min(elapsed, kMaxCatchUp);
        // A finger lifted (a tap's end, a key typed) is answered in this
        // display frame: its step may come up to most of a step early, and
        // the steps after it that much later, so the game keeps its pace.
        auto due = [&] { return p_->acc >= kStep || (p_->acc >= kStep / 4 && p_->input.release_waiting()); };
        while (due() && !game.quitting() && !p_->toast.holds) {
            step(game, p_->input.next());
            p_->acc -= kStep;
            if (p_->messages->held) {  // the box held the game: none of that time is owed
                p_->messages->held = false;
                p_->acc = 0;
                p_->last = SDL_GetPerformanceCounter();
            }
        }
    }
    p_->scripting = false;
    p_->presented = false;
    if (!p_->paused) {
        p_->presented = show(game.frame());
        if (p_->presented && p_->tap_owed) {
            p_->tap_owed = false;
            if constexpr (kInBrowser) web_tap_answered();
        }
        if (!p_->shown) {
            p_->shown = true;
            if constexpr (kInBrowser) web_first_frame_shown();
        }
    }
    return open && !game.quitting();
}

// A page has one thread: between its display frames it loads a sound that
// came with the later files, and paints a little of the art of what may
// come next, for less time when the frame changed and the sound took some.
// (The desktop has its sounds at start, and paints a new screen's art on
// several threads at once when it comes.)
void SdlWindow::between() {
    if (p_->paused) return;
    Uint64 start = SDL_GetPerformanceCounter();
    load_a_sound();
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
        static_cast<double>(SDL_GetPerformanceFrequency());
    double budget = (p_->presented ? kAheadMs : kAheadIdleMs) - spent;
    if (budget > 0) p_->painter->work_ahead(budget);
}

int SdlWindow::play(WindowGame& game) {
    p_->last = SDL_GetPerformanceCounter();
    p_->acc = 0;
#ifdef __EMSCRIPTEN__
    web_run([this, &game] { return tick(game); }, [this] { between(); });
#else
    while (tick(game)) {
        if (p_->paused) SDL_WaitEvent(nullptr);
        // Vsync paces a presented frame; one not presented waits here.
        else if (!p_->presented || !p_->vsync)
            SDL_Delay(static_cast<Uint32>(std::max(1.0, (kStep - p_->acc) * 1000 / 2)));
    }
#endif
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

namespace {
// A square of a frame painted size x size: the whole display at the pixels
// the square needs, then the square cut out. Null with error set.
sdl::SurfacePtr paint_square(const Look& look, Fonts& fonts, const FrameView& frame, SDL_FRect area, int size,
                             std::string& error) {
    float k = static_cast<float>(size) / area.w;
    int w = static_cast<int>(std::ceil(kDisplayWidth * k)), h = static_cast<int>(std::ceil(kDisplayHeight * k));
    sdl::SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr sr(whole ? SDL_CreateSoftwareRenderer(whole.get()) : nullptr);
    if (!sr || !square) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(sr.get(), kDisplayWidth, kDisplayHeight);
    {
        SdlRenderer r(sr.get(), fonts, look);
        r.paint(frame, nullptr);
        SDL_RenderPresent(sr.get());
    }
    sr.reset();
    SDL_Rect from{static_cast<int>(std::lround(area.x * k)), static_cast<int>(std::lround(area.y * k)), size, size};
    SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(whole.get(), &from, square.get(), nullptr) != 0) {
        error = std::string("cannot cut the picture: ") + SDL_GetError();
        return nullptr;
    }
    return square;
}
}  // namespace

bool write_frame_square(const Look& look, const FrameView& frame, SDL_FRect area, int size, const std::string& file,
                        std::string& error) {
    SdlLibs libs(0);
    Fonts fonts;
    if (!libs.ok || !fonts.open(error)) {
        if (!libs.ok) error = libs.error;
        return false;
    }
    sdl::SurfacePtr square = paint_square(look, fonts, frame, area, size, error);
    return square && write_png(square.get(), file, error);
}

void SdlWindow::set_icon(const Look& look, const FrameView& frame, SDL_FRect area) {
    if constexpr (kInBrowser) return;  // the page's icons are its manifest's
    std::string error;
    if (sdl::SurfacePtr icon = paint_square(look, p_->fonts, frame, area, kIconSize, error))
        SDL_SetWindowIcon(p_->window.get(), icon.get());
}
