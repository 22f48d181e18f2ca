// The game in its SDL window: played by hand, or by a script through the
// same driver as the headless runs.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/options.h"
#include "core/game.h"
#include "driver/driver.h"
#include "platform/files/file_store.h"
#include "platform/headless/recorder.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/tee.h"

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
    SdlMessages(SDL_Window* w, Toast& toast, bool can_block) : window_(w), toast_(toast), can_block_(can_block) {}
    void show(std::string_view text, bool blocking) override {
        std::string t(text);
        if (blocking && can_block_ &&
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Terka", t.c_str(), window_) == 0) {
            held = true;
            return;
        }
        toast_ = {t, kToastFrames};
    }
    bool held = false;  // a box held the game: the clock starts over

private:
    SDL_Window* window_;
    Toast& toast_;
    bool can_block_;
};

class SdlLinks : public Links {
public:
    explicit SdlLinks(bool enabled) : enabled_(enabled) {}
    void open(std::string_view url) override {
        if (enabled_) SDL_OpenURL(std::string(url).c_str());  // hands the link over; does not wait
    }

private:
    bool enabled_;
};

std::filesystem::path sound_dir() {
    std::filesystem::path dir = "sounds";
    if (char* base = SDL_GetBasePath()) {
        dir = std::filesystem::path(base) / "sounds";
        SDL_free(base);
    }
    return dir;
}

class WindowSession : public DriverHost {
public:
    WindowSession(SDL_Window* w, SDL_Renderer* r, Fonts& fonts, const Content& content,
                  const std::filesystem::path& data, bool scripted, bool fast, std::string& sound_note)
        : window_(w), r_(r), scripted_(scripted), fast_(fast),
          sdl_renderer(r, fonts, content),
          sdl_sound(sound_dir(), sound_note),
          sdl_messages(w, toast, !scripted && !headless_driver()),
          sdl_links(!headless_driver()),
          files(data),
          platform{renderer, sound, messages, links, store, ads, Os::Desktop},
          game(platform, content) {
        platform.clock = &recorder;
        sdl_renderer.watch(&game.world);
        game.start();
        last_ = SDL_GetPerformanceCounter();
    }

    // DriverHost: one frame of logic, then the frame is shown.
    void run_frame(const Input& in) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) game.world.quit();
        step(in);
        show();
        if (!fast_) pace();
    }
    std::vector<std::string> take_events() override { return recorder.take(); }
    const std::vector<DrawnText>& last_texts() const override { return rec_renderer.last_frame(); }
    bool screenshot(const std::string& file, std::string& error) override {
        sdl_renderer.paint(&toast);
        bool ok = sdl_renderer.save_png(file, error);
        SDL_RenderPresent(r_);
        return ok;
    }

    // Played by hand: events, fixed-step logic, a drawing every display frame.
    int play() {
        bool running = true, paused = false;
        last_ = SDL_GetPerformanceCounter();
        double acc = 0;
        while (running && !game.world.quitting()) {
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
                        break;
                    default: input_.feed(e); break;
                }
                got = SDL_PollEvent(&e);
            }
            if (paused) continue;
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
            last_ = now;
            acc += std::min(elapsed, kMaxCatchUp);
            while (acc >= kStep && !game.world.quitting()) {
                Input in = input_.next();
                step(in);
                acc -= kStep;
                if (sdl_messages.held) {  // the box held the game: none of that time is owed
                    sdl_messages.held = false;
                    acc = 0;
                    last_ = SDL_GetPerformanceCounter();
                }
            }
            recorder.take();  // nobody reads the record of a game played by hand
            show();
            if (!vsync_) SDL_Delay(static_cast<Uint32>(std::max(1.0, (kStep - acc) * 1000 / 2)));
        }
        return 0;
    }

    void set_vsync(bool v) { vsync_ = v; }

    Recorder recorder;
    RecordingRenderer rec_renderer;
    Toast toast;

private:
    SDL_Window* window_;
    SDL_Renderer* r_;
    bool scripted_, fast_, vsync_ = false;
    Uint64 last_ = 0;

public:
    SdlRenderer sdl_renderer;
    TeeRenderer renderer{rec_renderer, sdl_renderer};
    RecordingSound rec_sound{recorder};
    SdlSound sdl_sound;
    TeeSound sound{rec_sound, sdl_sound};
    RecordingMessages rec_messages{recorder};
    SdlMessages sdl_messages;
    TeeMessages messages{rec_messages, sdl_messages};
    RecordingLinks rec_links{recorder};
    SdlLinks sdl_links;
    TeeLinks links{rec_links, sdl_links};
    FileStore files;
    RecordingStore store{files, recorder};
    NoAds ads;
    Platform platform;
    Game game;

private:
    void step(const Input& in) {
        game.world.step(in);
        if (toast.frames_left > 0) --toast.frames_left;
    }
    void show() {
        sdl_renderer.paint(&toast);
        // Without a display's vsync (a --fast run, or the offscreen driver) a
        // software GL driver queues frame after frame unfinished, gigabytes
        // over a long script; reading one pixel waits for this one.
        if (fast_ || headless_driver()) {
            Uint32 pixel = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
        }
        SDL_RenderPresent(r_);
        // A new screen has just freed the last one's art and painted its own:
        // the allocator hands the freed pages back rather than holding them.
        if (game.world.screen() != shown_screen_) {
            shown_screen_ = game.world.screen();
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }
    }
    // A script at its own pace: one frame every thirtieth of a second.
    void pace() {
        double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 target = last_ + static_cast<Uint64>(kStep * freq);
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < target) SDL_Delay(static_cast<Uint32>(static_cast<double>(target - now) * 1000 / freq));
        last_ = std::max(target, SDL_GetPerformanceCounter() - static_cast<Uint64>(kStep * freq));
    }
    bool set_paused(bool p) {
        sdl_sound.pause(p);
        last_ = SDL_GetPerformanceCounter();
        return p;
    }

    PointerInput input_;
    std::string shown_screen_;
};

struct SdlLibs {
    bool ok = false;
    std::string error;
    SdlLibs(Uint32 flags) {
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
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            error = std::string("SDL2_image: ") + IMG_GetError();
            return;
        }
        ok = true;
    }
    ~SdlLibs() {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
};

int fail(const std::string& what) {
    std::fprintf(stderr, "terka: %s\n", what.c_str());
    return 1;
}
}  // namespace

int run_windowed(const Options& opt, const Content& content, const std::filesystem::path& data,
                 const std::vector<Command>& script) {
    if (!opt.picture_sheet.empty()) {
        SdlLibs libs(0);
        if (!libs.ok) return fail(libs.error);
        Fonts fonts;
        std::string error;
        if (!fonts.open(error) || !SdlRenderer::picture_sheet(fonts, content, opt.picture_sheet, error)) return fail(error);
        return 0;
    }

    SdlLibs libs(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!libs.ok)
        return fail("cannot open a window (" + libs.error +
                    "). Without a display, play with --headless, or set SDL_VIDEODRIVER=offscreen to run a script.");
    // SDL falls back to its offscreen driver when there is no display: a
    // game played by hand would then run unseen until killed.
    if (script.empty() && headless_driver())
        return fail(std::string("no display to open the window on (SDL video driver '") + SDL_GetCurrentVideoDriver() +
                    "'). Play where there is a display, or run a script: --script FILE, or --headless.");
    Fonts fonts;
    std::string error;
    if (!fonts.open(error)) return fail(error);

    // The logical display, made as large as the desktop comfortably allows.
    int w = kDisplayWidth, h = kDisplayHeight;
    SDL_Rect usable;
    if (!headless_driver() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h - 60 < h) {
        double k = std::max(0.4, (usable.h - 60.0) / h);
        w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
    SDL_Window* window = SDL_CreateWindow("Terka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    bool vsync = script.empty();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!r) {
        vsync = false;
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        SDL_DestroyWindow(window);
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    // The aspect is kept whatever the window's shape: bars fill the rest.
    SDL_RenderSetLogicalSize(r, kDisplayWidth, kDisplayHeight);

    int status = 0;
    {
        std::string sound_note;
        auto session = std::make_unique<WindowSession>(window, r, fonts, content, data, !script.empty(), opt.fast, sound_note);
        if (!sound_note.empty()) std::fprintf(stderr, "terka: %s\n", sound_note.c_str());
        if (script.empty()) {
            session->set_vsync(vsync);
            status = session->play();
        } else {
            Driver driver(session->game, *session, std::cout);
            RunResult res = driver.run(script);
            if (res.status) std::fprintf(stderr, "terka: %s\n", res.error.c_str());
            status = res.status;
        }
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    return status;
}
