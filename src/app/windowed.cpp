#include "app/windowed.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/game.h"
#include "core/settings.h"
#include "driver/driver.h"
#include "driver/json.h"
#include "engine/draw_list.h"
#include "engine/timing.h"
#include "look/backdrops.h"
#include "look/game_look.h"
#include "look/sounds.h"
#include "platform/files/file_store.h"
#include "platform/headless/recording_platform.h"
#include "platform/sdl/services.h"
#include "platform/sdl/web.h"
#include "platform/sdl/web_ads.h"
#include "platform/sdl/window.h"
#include "title/title_screen.h"

namespace {

// The store on disk; in a page, each change is then copied from the page's
// memory to the browser's own storage, and a copy that fails there loses
// writes that the disk took.
class KeptStore : public Store {
public:
    explicit KeptStore(Store& inner) : inner_(inner) {}
    bool exists(std::string_view f) override { return inner_.exists(f); }
    void create_empty(std::string_view f) override {
        inner_.create_empty(f);
        changed(false);
    }
    long long read(std::string_view f, std::string_view s, std::string_view k, long long d) override {
        return inner_.read(f, s, k, d);
    }
    bool write(std::string_view f, std::string_view s, std::string_view k, long long v) override {
        bool ok = inner_.write(f, s, k, v);
        changed(true);
        return ok;
    }
    bool raise(std::string_view f, std::string_view s, std::string_view k, long long v) override {
        bool ok = inner_.raise(f, s, k, v);
        changed(true);
        return ok;
    }
    bool lost_writes() override { return inner_.lost_writes() || (kInBrowser && web_store_lost()); }

private:
    static void changed(bool progress) {
        if constexpr (kInBrowser) web_store_changed(progress);
    }
    Store& inner_;
};

// Scripts the page hands in, played on the live game between its display
// frames: each display frame runs commands for a few milliseconds, a long
// `frames N` in pieces, so that the page stays responsive.
class PageScripts {
public:
    void add(std::string text) { queue_.push_back(std::move(text)); }
    bool busy() const { return running_ || !queue_.empty(); }
    // A script whose next command runs frames owns the game's clock and
    // input; while it only reads, both stay the player's.
    bool owns_frames() const { return running_ && next_ < commands_.size() && !reads_only(commands_[next_].kind); }

    // Runs for about `budget`; the result of each script that ends goes to `done`.
    template <class Done>
    void run(Driver& driver, std::ostringstream& out, std::chrono::milliseconds budget, Done done) {
        auto until = std::chrono::steady_clock::now() + budget;
        while (busy() && std::chrono::steady_clock::now() < until) {
            if (!running_) {
                std::string text = std::move(queue_.front());
                queue_.pop_front();
                ScriptError se;
                commands_.clear();
                if (!parse_script(text, commands_, se)) {
                    done(false, "terka: script line " + std::to_string(se.line) + ": " + se.what);
                    continue;
                }
                running_ = true, next_ = 0, frames_left_ = -1;
                out.str("");
            }
            if (next_ == commands_.size() || commands_[next_].kind == CommandKind::Quit) {
                running_ = false;
                done(true, out.str());
                continue;
            }
            Command c = commands_[next_];
            if (c.kind == CommandKind::Frames) {
                if (frames_left_ < 0) frames_left_ = c.count;
                c.count = std::min<long long>(frames_left_, kFramesAtOnce);
                frames_left_ -= c.count;
                if (frames_left_ == 0) ++next_, frames_left_ = -1;
            } else {
                ++next_;
            }
            if (RunResult r = driver.run({c}); r.status) {
                running_ = false;
                done(false, "terka: " + r.error);
            }
        }
    }

private:
    static constexpr long long kFramesAtOnce = 10;
    std::deque<std::string> queue_;
    std::vector<Command> commands_;
    bool running_ = false;
    size_t next_ = 0;
    long long frames_left_ = -1;
};

// The game on the window's services, each also recorded for the driver.
class WindowSession : public DriverHost, public WindowGame {
public:
    WindowSession(SdlWindow& window, const Content& content, const std::filesystem::path& data, bool by_hand, Os os,
                  bool calm)
        : window_(window),
          content_(content),
          by_hand_(by_hand),
          calm_(calm),
          files(data),
          page_ads(page_ads_for(os)),
          rec(window.platform(drawn, kept, page_ads.get(), os)),
          data_(data) {
        recorder.on_told = [this](std::string_view text) {
            if (spoken_) spoken_->told(text);
        };
        begin();
    }

    Game& game() { return *game_; }

    // The page's scripts: queued, then played from the next display frame.
    void add_script(std::string text) { scripts_.add(std::move(text)); }
    // True when a script ran frames of the game in this display frame, or
    // runs frames next; one that only reads leaves the clock and the
    // player's input to the game.
    bool drive() override {
        if (restart_) begin();
        if (!scripts_.busy()) return false;
        long long before = game_->world.frame();
        scripting_ = true;
        scripts_.run(*page_driver_, page_out_, std::chrono::milliseconds(8),
                     [](bool ok, const std::string& out) { web_script_done(ok, out); });
        scripting_ = false;
        return scripts_.owns_frames() || game_->world.frame() != before;
    }

    // DriverHost: one frame of logic, then the frame is shown.
    void run_frame(const Input& in) override { window_.run_frame(*this, in); }
    std::vector<std::string> take_events() override {
        std::vector<std::string> lines(std::make_move_iterator(kept_log_.begin()),
                                       std::make_move_iterator(kept_log_.end()));
        kept_log_.clear();
        for (std::string& l : recorder.take()) lines.push_back(std::move(l));
        return lines;
    }
    const std::vector<DrawnText>& last_texts() const override { return rec.texts.last_frame(); }
    std::vector<Spoken::Line> take_spoken() override {
        std::vector<Spoken::Line> lines(std::make_move_iterator(spoken_kept_.begin()),
                                        std::make_move_iterator(spoken_kept_.end()));
        spoken_kept_.clear();
        return lines;
    }
    bool screenshot(const std::string& file, std::string& error) override {
        return window_.screenshot(frame(), file, error);
    }

    // WindowGame.
    void step(const Input& in) override {
        if (restart_) return;  // ended; the title comes back at the next display frame
        if (bool calm = false; web_calm_changed(calm)) calm_ = game_->calm = calm;
        if (page_ads) take_ad_notices();
        game_->world.step(in);
        // Only a page, or a script's `spoken`, hears what a screen reader is told.
        if (kInBrowser || !by_hand_) speak();
        // In a page the page decides: it leaves, or, first in its history, it
        // cannot, and the game starts again on its title rather than stop.
        if (kInBrowser && game_->world.quitting() && !leaving_) {
            if (web_leave())
                leaving_ = true;
            else
                restart_ = true;
        }
        if (!by_hand_ || scripting_) return;
        // Nobody reads the record of a game played by hand on a desktop; a
        // page's script may ask for the latest of it (a bug report's `log`).
        for (std::string& l : recorder.take()) {
            if (!kInBrowser) continue;
            kept_log_.push_back(std::move(l));
            if (kept_log_.size() > kKeptLogLines) kept_log_.pop_front();
        }
    }
    FrameView frame() const override { return drawn.last(game_->world.screen()); }
    bool quitting() const override { return game_->world.quitting() && (!kInBrowser || leaving_); }
    void quit() override {
        leaving_ = true;
        game_->world.quit();
    }

private:
    // What the frame told a screen reader: to the page's live region, and
    // kept for the driver's `spoken`.
    void speak() {
        spoken_->after_frame();
        for (Spoken::Line& l : spoken_->take()) {
            web_speak(l.text);
            spoken_kept_.push_back(std::move(l));
        }
        if (spoken_kept_.size() > kKeptLogLines) spoken_kept_.pop_front();
    }

    // A page on a phone's system shows ads; a desktop (a window, or a page on one) has none.
    static std::unique_ptr<WebAds> page_ads_for(Os os) {
        if (!kInBrowser || os == Os::Desktop) return nullptr;
        return std::make_unique<WebAds>(settings::kPromoLink);
    }

    // The page's ad notices reach the game between frames, each logged as it
    // arrives; the ads follow the game's sound switch.
    void take_ad_notices() {
        for (const WebAdNotice& n : web_take_ad_notices()) {
            AdNotice notice;
            if (!ad_kind_of(n.kind, notice.kind)) continue;
            notice.code = n.code;
            recorder.add(JsonLine("ad_notice")
                             .num("frame", static_cast<double>(game_->world.frame()))
                             .str("notice", n.kind)
                             .num("code", static_cast<double>(n.code))
                             .done());
            game_->world.post_ad(std::move(notice));
        }
        if (game_->sound.on != sound_on_) web_ad_sound(sound_on_ = game_->sound.on);
    }

    // The game from its title, at frame 0; again after an end the page could not leave.
    void begin() {
        page_driver_.reset();
        spoken_.reset();
        game_.reset();
        restart_ = false;
        game_.emplace(rec.platform, content_);
        // Recorded as the headless session records it, for the same `log`.
        rec.record_screens(game_->world, [](const std::string& to) {
            if constexpr (kInBrowser) web_screen_shown(to, ground_below(to));
        });
        game_->calm = calm_;
        spoken_.emplace(*game_);
        game_->start();
        if constexpr (kInBrowser) web_screen_shown(game_->world.screen(), ground_below(game_->world.screen()));
        page_driver_.emplace(*game_, *this, page_out_, data_);
    }

    SdlWindow& window_;
    const Content& content_;
    bool by_hand_;
    bool calm_;
    bool scripting_ = false;
    bool leaving_ = false;
    bool restart_ = false;
    bool sound_on_ = true;  // as the page's ads last heard
    static constexpr size_t kKeptLogLines = 1000;
    std::deque<std::string> kept_log_;
    std::optional<Spoken> spoken_;
    std::deque<Spoken::Line> spoken_kept_;
    PageScripts scripts_;
    std::ostringstream page_out_;

    DrawList drawn;
    FileStore files;
    KeptStore kept{files};
    std::unique_ptr<WebAds> page_ads;
    RecordingPlatform rec;
    Recorder& recorder = rec.recorder;
    std::filesystem::path data_;
    std::optional<Game> game_;
    std::optional<Driver> page_driver_;
};

// The app's icon, painted from its own scene. `paint` gets the frame and
// the square of it that is the icon.
template <class Paint>
bool paint_icon(Paint paint) {
    DrawList drawn;
    icon_scene::draw(drawn);
    const Rect a = icon_scene::square();
    const SDL_FRect square{static_cast<float>(a.left), static_cast<float>(a.top), static_cast<float>(a.right - a.left),
                           static_cast<float>(a.bottom - a.top)};
    return paint(drawn.last(icon_scene::kScreen), square);
}

bool write_icon(const Look& look, int size, const std::string& file, std::string& error) {
    return paint_icon([&](const FrameView& frame, SDL_FRect square) {
        return write_frame_square(look, frame, square, size, file, error);
    });
}

int fail(const std::string& what) {
    std::fprintf(stderr, "terka: %s\n", what.c_str());
    return 1;
}

constexpr const char* kRefusedTitle = "Terka: isi level rusak";

// Refused content stops the game before it starts. A player who opened it
// from a menu sees no terminal, so a message box says so too, in place of
// the game's window; a script's run (a test, a tool) and a window on no real
// display are told on stderr alone.
int refuse_content(const std::string& error, std::unique_ptr<SdlWindow> window, bool by_hand) {
    const std::string what = "the level content is broken: " + error;
    std::fprintf(stderr, "terka: %s\n", what.c_str());
    const bool tell = window && by_hand && !headless_driver();
    window.reset();
    if (tell) {
        const std::string text = "Isi level rusak, jadi permainan tidak bisa dimulai.\n\n" + what;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kRefusedTitle, text.c_str(), nullptr);
    }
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
    // A picture file made with the window's renderer, and no window.
    if (!opt.picture_sheet.empty() || opt.icon_size > 0) {
        LoadedContent loaded = loading.get();
        if (!loaded.content) return fail("the level content is broken: " + loaded.error);
        GameLook look(*loaded.content);
        std::string error;
        bool made = !opt.picture_sheet.empty() ? write_picture_sheet(look, opt.picture_sheet, error)
                                               : write_icon(look, opt.icon_size, opt.icon_file, error);
        return made ? 0 : fail(error);
    }

    WindowConfig config;
    config.title = "Terka";
    config.box_button = "Oke";
    config.scripted = !script.empty();
    config.fast = opt.fast;
    config.scale = opt.window_scale;
    config.sounds = kSoundNames;
    if (!opt.sound_dir.empty()) config.sound_folder = opt.sound_dir;
    config.share_fallback = data;
    WindowError error;
    std::string sound_note;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(config, error, sound_note);
    LoadedContent loaded = loading.get();
    if (!loaded.content) return refuse_content(loaded.error, std::move(window), script.empty());
    if (!window) return fail(why_no_window(error));
    if (std::string why = make_data_folder(opt, data); !why.empty()) {
        std::fprintf(stderr, "terka: %s\n", why.c_str());
        return 2;
    }
    if (!sound_note.empty()) std::fprintf(stderr, "terka: %s\n", sound_note.c_str());
    const Content& content = *loaded.content;
    GameLook look(content);
    window->use_look(look);
    // The window manager's icon is the one the menu shows (an icon that cannot be painted is no reason to stop).
    paint_icon([&](const FrameView& frame, SDL_FRect square) {
        window->set_icon(look, frame, square);
        return true;
    });

    auto session = std::make_unique<WindowSession>(*window, content, data, script.empty(), opt.os, opt.reduced_motion);
    web_take_scripts([s = session.get()](std::string text) { s->add_script(std::move(text)); });
    if (script.empty()) return window->play(*session);
    Driver driver(session->game(), *session, std::cout, data);
    RunResult res = driver.run(script);
    if (res.status) std::fprintf(stderr, "terka: %s\n", res.error.c_str());
    return res.status;
}

std::filesystem::path sdl_pref_path() {
    std::filesystem::path dir;
    if (char* pref = SDL_GetPrefPath("terka", "terka")) {
        dir = pref;
        SDL_free(pref);
    }
    return dir;
}
