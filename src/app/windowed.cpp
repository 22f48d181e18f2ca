#include "app/windowed.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "core/game.h"
#include "driver/driver.h"
#include "engine/draw_list.h"
#include "platform/files/file_store.h"
#include "look/game_look.h"
#include "look/sounds.h"
#include "platform/headless/recorder.h"
#include "platform/sdl/window.h"

namespace {
// Services that pass each call to two others: the window's real service and
// the recording one, so that a script's `log` and `texts` work in a window too.
class TeeRenderer : public Renderer {
public:
    TeeRenderer(Renderer& a, Renderer& b) : a_(a), b_(b) {}
    void begin_frame(double v) override { a_.begin_frame(v), b_.begin_frame(v); }
    void sprite(const Sprite& s, int f, double x, double y, double xs, double ys) override {
        a_.sprite(s, f, x, y, xs, ys), b_.sprite(s, f, x, y, xs, ys);
    }
    void text(std::string_view t, double x, double y, const DrawState& s) override { a_.text(t, x, y, s), b_.text(t, x, y, s); }
    void label(std::string_view t, double x, double y, int size, std::uint32_t c) override {
        a_.label(t, x, y, size, c), b_.label(t, x, y, size, c);
    }
    void end_frame() override { a_.end_frame(), b_.end_frame(); }

private:
    Renderer &a_, &b_;
};

class TeeSound : public Sound {
public:
    TeeSound(Sound& a, Sound& b) : a_(a), b_(b) {}
    void play(std::string_view n, bool loop, int p) override { a_.play(n, loop, p), b_.play(n, loop, p); }
    void stop(std::string_view n) override { a_.stop(n), b_.stop(n); }
    void stop_all() override { a_.stop_all(), b_.stop_all(); }

private:
    Sound &a_, &b_;
};

// The record comes first: a blocking box holds the game, and the event is
// stamped with the frame it was asked in either way.
class TeeMessages : public Messages {
public:
    TeeMessages(Messages& a, Messages& b) : a_(a), b_(b) {}
    void show(std::string_view t, bool blocking) override { a_.show(t, blocking), b_.show(t, blocking); }

private:
    Messages &a_, &b_;
};

class TeeLinks : public Links {
public:
    TeeLinks(Links& a, Links& b) : a_(a), b_(b) {}
    void open(std::string_view url) override { a_.open(url), b_.open(url); }

private:
    Links &a_, &b_;
};

// The game on the window's services, each also recorded for the driver.
class WindowSession : public DriverHost, public WindowGame {
public:
    WindowSession(SdlWindow& window, const Content& content, const std::filesystem::path& data, bool by_hand)
        : window_(window), by_hand_(by_hand),
          sound{rec_sound, window.sound()}, messages{rec_messages, window.messages()}, links{rec_links, window.links()},
          files(data), platform{renderer, sound, messages, links, store, ads, Os::Desktop}, game(platform, content) {
        platform.clock = &recorder;
        game.start();
    }

    // DriverHost: one frame of logic, then the frame is shown.
    void run_frame(const Input& in) override { window_.run_frame(*this, in); }
    std::vector<std::string> take_events() override { return recorder.take(); }
    const std::vector<DrawnText>& last_texts() const override { return rec_renderer.last_frame(); }
    bool screenshot(const std::string& file, std::string& error) override {
        return window_.screenshot(frame(), file, error);
    }

    // WindowGame.
    void step(const Input& in) override {
        game.world.step(in);
        if (by_hand_) recorder.take();  // nobody reads the record of a game played by hand
    }
    FrameView frame() const override { return drawn.last(game.world.screen()); }
    bool quitting() const override { return game.world.quitting(); }
    void quit() override { game.world.quit(); }

private:
    SdlWindow& window_;
    bool by_hand_;

public:
    Recorder recorder;
    RecordingRenderer rec_renderer;
    DrawList drawn;
    TeeRenderer renderer{rec_renderer, drawn};
    RecordingSound rec_sound{recorder};
    TeeSound sound;
    RecordingMessages rec_messages{recorder};
    TeeMessages messages;
    RecordingLinks rec_links{recorder};
    TeeLinks links;
    FileStore files;
    RecordingStore store{files, recorder};
    NoAds ads;
    Platform platform;
    Game game;
};

int fail(const std::string& what) {
    std::fprintf(stderr, "terka: %s\n", what.c_str());
    return 1;
}

std::string why_no_window(const WindowError& e) {
    switch (e.kind) {
        case WindowError::Kind::NoVideo:
            return "cannot open a window (" + e.what +
                   "). Without a display, play with --headless, or set SDL_VIDEODRIVER=offscreen to run a script.";
        case WindowError::Kind::NoDisplay:
            return "no display to open the window on (SDL video driver '" + e.what +
                   "'). Play where there is a display, or run a script: --script FILE, or --headless.";
        case WindowError::Kind::Other: break;
    }
    return e.what;
}
}  // namespace

int run_windowed(const Options& opt, std::future<LoadedContent>& loading, const std::filesystem::path& data,
                 const std::vector<Command>& script) {
    if (!opt.picture_sheet.empty()) {
        LoadedContent loaded = loading.get();
        if (!loaded.content) return fail("the level content is broken: " + loaded.error);
        GameLook look(*loaded.content);
        std::string error;
        return write_picture_sheet(look, opt.picture_sheet, error) ? 0 : fail(error);
    }

    WindowConfig config;
    config.title = "Terka";
    config.scripted = !script.empty();
    config.fast = opt.fast;
    config.scale = opt.window_scale;
    config.sounds = kSoundNames;
    WindowError error;
    std::string sound_note;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(config, error, sound_note);
    LoadedContent loaded = loading.get();
    if (!loaded.content) return fail("the level content is broken: " + loaded.error);
    if (!window) return fail(why_no_window(error));
    if (!sound_note.empty()) std::fprintf(stderr, "terka: %s\n", sound_note.c_str());
    const Content& content = *loaded.content;
    GameLook look(content);
    window->use_look(look);

    auto session = std::make_unique<WindowSession>(*window, content, data, script.empty());
    if (script.empty()) return window->play(*session);
    Driver driver(session->game, *session, std::cout);
    RunResult res = driver.run(script);
    if (res.status) std::fprintf(stderr, "terka: %s\n", res.error.c_str());
    return res.status;
}
