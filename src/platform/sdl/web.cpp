#include "platform/sdl/web.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// EM_ASM's JavaScript names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

namespace {
std::function<bool()> g_tick;
std::function<void()> g_between;
bool g_store_lost = false;
bool g_later_files = false;  // the page has put them in place, and the window has not yet taken them
std::function<void(std::string)> g_scripts;
std::vector<WebAdNotice> g_ad_notices;
bool g_input_held = false;

// What the ticks cost, for the page's benchmark: the sum, count and worst
// since the page last asked.
double g_tick_ms = 0, g_tick_worst = 0;
int g_ticks = 0;

void run_tick() {
    double start = emscripten_get_now();
    bool going = g_tick && g_tick();
    double ms = emscripten_get_now() - start;
    g_tick_ms += ms, ++g_ticks;
    if (ms > g_tick_worst) g_tick_worst = ms;
    if (g_tick && !going) {
        g_tick = nullptr;
        g_between = nullptr;
        emscripten_cancel_main_loop();
        EM_ASM({ Module.terkaEnded&& Module.terkaEnded(); });
        return;
    }
    EM_ASM({ Module.terkaBetween(); });
}

// When the last frame that answered a tap was presented (emscripten_get_now's ms).
double g_tap_answered = -1;

void push(SDL_Event e) { SDL_PushEvent(&e); }
}  // namespace

void web_tap_answered() { g_tap_answered = emscripten_get_now(); }

extern "C" EMSCRIPTEN_KEEPALIVE double terka_tap_answered() { return g_tap_answered; }

// The work between display frames, in a task of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_between() {
    if (g_between) g_between();
}

void web_run(std::function<bool()> tick, std::function<void()> between) {
    g_tick = std::move(tick);
    g_between = std::move(between);
    // A message to itself is a task that runs as soon as the frame's own
    // task (its callback, and the browser's drawing of it) is over, ahead
    // of the next frame: a timer may wait 4 ms or more. One at a time.
    EM_ASM({
        const channel = new MessageChannel();
        let owed = false;
        channel.port1.onmessage = function() {
            owed = false;
            _terka_between();
        };
        Module.terkaBetween = function() {
            if (owed) return;
            owed = true;
            channel.port2.postMessage(0);
        };
    });
    // Unwinds to the page without leaving main's frame: what main holds stays.
    emscripten_set_main_loop(run_tick, 0, 1);
    __builtin_unreachable();
}

void web_first_frame_shown() {
    EM_ASM({ Module.terkaReady&& Module.terkaReady(); });
}

void web_store_changed(bool progress) {
    EM_ASM({ Module.terkaPersist&& Module.terkaPersist(!!$0); }, progress);
}

bool web_store_lost() { return g_store_lost; }

bool web_later_files_arrived() { return std::exchange(g_later_files, false); }

namespace {
int g_calm = -1;  // the player's wish for less motion as the page last told it; -1: not since asked
}
// The page: the system's wish for less motion has changed.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_calm(int on) { g_calm = on ? 1 : 0; }

bool web_calm_changed(bool& calm) {
    if (g_calm < 0) return false;
    calm = g_calm == 1;
    g_calm = -1;
    return true;
}

// The page has written the files that follow the title into the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_later_files() { g_later_files = true; }

bool web_leave() {
    return EM_ASM_INT({ return Module.terkaLeave && Module.terkaLeave() ? 1 : 0; }) != 0;
}

void web_speak(std::string_view text) {
    std::string t(text);
    EM_ASM({ Module.terkaSpeak&& Module.terkaSpeak(UTF8ToString($0)); }, t.c_str());
}

void web_screen_shown(const std::string& screen, std::uint32_t ground_below) {
    EM_ASM({ Module.terkaScreen&& Module.terkaScreen(UTF8ToString($0), $1); }, screen.c_str(), ground_below);
}

void web_open_link(std::string_view url) {
    std::string u(url);
    EM_ASM({ Module.terkaOpenLink&& Module.terkaOpenLink(UTF8ToString($0)); }, u.c_str());
}

WebShared web_share(std::string_view text, const std::string& file_name, const std::vector<unsigned char>& png) {
    std::string t(text);
    // The page copies the bytes before it returns: they are the game's memory.
    int how = EM_ASM_INT(
        {
            if (!Module.terkaShare) return 0;
            return Module.terkaShare(UTF8ToString($0), UTF8ToString($1), HEAPU8.slice($2, $2 + $3));
        },
        t.c_str(), file_name.c_str(), png.data(), png.size());
    return how == 1 ? WebShared::Sheet : how == 2 ? WebShared::Downloaded : WebShared::No;
}

void web_script_done(bool ok, const std::string& output) {
    EM_ASM({ Module.terkaScriptDone&& Module.terkaScriptDone(!!$0, UTF8ToString($1)); }, ok, output.c_str());
}

void web_take_scripts(std::function<void(std::string)> add) { g_scripts = std::move(add); }

// A script's text, `size` bytes at `text` (a NUL among them is the driver's to judge).
extern "C" EMSCRIPTEN_KEEPALIVE void terka_script_n(const char* text, size_t size) {
    if (g_scripts)
        g_scripts(text ? std::string(text, size) : std::string());
    else
        web_script_done(false, "terka: the game has not started");
}

extern "C" EMSCRIPTEN_KEEPALIVE void terka_script(const char* text) {
    terka_script_n(text, text ? std::strlen(text) : 0);
}

// Room on the heap for the page's script texts.
extern "C" EMSCRIPTEN_KEEPALIVE void* terka_alloc(size_t size) { return std::malloc(size); }
extern "C" EMSCRIPTEN_KEEPALIVE void terka_free(void* p) { std::free(p); }

// The page's copy of the store to IndexedDB failed: a write the game took
// as saved is lost.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_store_failed() { g_store_lost = true; }

// The mean (which 0) or worst (1) cost of a display frame's tick, in ms,
// since the last call with which 2, which starts the count again.
extern "C" EMSCRIPTEN_KEEPALIVE double terka_tick_cost(int which) {
    if (which == 2) {
        double n = g_ticks;
        g_tick_ms = g_tick_worst = 0, g_ticks = 0;
        return n;
    }
    return which == 0 ? (g_ticks ? g_tick_ms / g_ticks : 0) : g_tick_worst;
}

// The page's back gesture is the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_back() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    push(e);
}

int web_ad(std::string_view op, std::string_view value) {
    std::string o(op), v(value);
    return EM_ASM_INT({ return Module.terkaAds ? Module.terkaAds(UTF8ToString($0), UTF8ToString($1)) | 0 : 0; },
                      o.c_str(), v.c_str());
}

std::vector<WebAdNotice> web_take_ad_notices() { return std::exchange(g_ad_notices, {}); }

bool web_input_held() { return g_input_held; }

void web_ad_sound(bool on) {
    EM_ASM({ Module.terkaAdSound&& Module.terkaAdSound(!!$0); }, on);
}

// An ad's notice, by the driver's name of its kind, with its error code.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_ad(const char* kind, double code) {
    g_ad_notices.push_back({kind ? kind : "", static_cast<long long>(code)});
}

// An ad covers the page (1) or has gone (0).
extern "C" EMSCRIPTEN_KEEPALIVE void terka_hold(int held) { g_input_held = held != 0; }

// A hidden page is an app gone to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_pause(int hidden) {
    SDL_Event e{};
    e.type = hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    push(e);
}
#else
void web_first_frame_shown() {}
void web_store_changed(bool) {}
void web_tap_answered() {}
bool web_store_lost() { return false; }
bool web_later_files_arrived() { return false; }
bool web_calm_changed(bool&) { return false; }
bool web_leave() { return true; }
void web_screen_shown(const std::string&, std::uint32_t) {}
void web_speak(std::string_view) {}
void web_open_link(std::string_view) {}
void web_take_scripts(std::function<void(std::string)>) {}
void web_script_done(bool, const std::string&) {}
WebShared web_share(std::string_view, const std::string&, const std::vector<unsigned char>&) { return WebShared::No; }
int web_ad(std::string_view, std::string_view) { return 0; }
std::vector<WebAdNotice> web_take_ad_notices() { return {}; }
bool web_input_held() { return false; }
void web_ad_sound(bool) {}
#endif
