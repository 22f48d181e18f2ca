#include "platform/sdl/web.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <string>

namespace {
std::function<bool()> g_tick;
std::function<void(std::string)> g_scripts;

void run_tick() {
    if (g_tick && !g_tick()) {
        g_tick = nullptr;
        emscripten_cancel_main_loop();
        EM_ASM({ Module.terkaLeave && Module.terkaLeave(); });
    }
}

void push(SDL_Event e) { SDL_PushEvent(&e); }
}  // namespace

void web_run(std::function<bool()> tick) {
    g_tick = std::move(tick);
    // Unwinds to the page without leaving main's frame: what main holds stays.
    emscripten_set_main_loop(run_tick, 0, 1);
    __builtin_unreachable();
}

void web_first_frame_shown() {
    EM_ASM({ Module.terkaReady && Module.terkaReady(); });
}

void web_store_changed() {
    EM_ASM({ Module.terkaPersist && Module.terkaPersist(); });
}

void web_script_done(bool ok, const std::string& output) {
    EM_ASM({ Module.terkaScriptDone && Module.terkaScriptDone(!!$0, UTF8ToString($1)); }, ok, output.c_str());
}

void web_take_scripts(std::function<void(std::string)> add) { g_scripts = std::move(add); }

extern "C" EMSCRIPTEN_KEEPALIVE void terka_script(const char* text) {
    if (g_scripts) g_scripts(text ? text : "");
    else web_script_done(false, "terka: the game has not started");
}

// The page's back gesture is the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_back() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    push(e);
}

// A hidden page is an app gone to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void terka_pause(int hidden) {
    SDL_Event e{};
    e.type = hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    push(e);
}
#else
void web_first_frame_shown() {}
void web_store_changed() {}
void web_take_scripts(std::function<void(std::string)>) {}
void web_script_done(bool, const std::string&) {}
#endif
