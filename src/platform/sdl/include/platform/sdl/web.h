#pragma once
// The page around the game in a browser (the wasm build): the page calls the
// window's ticks, hears of the first frame and of the game's end, and keeps
// the store in the browser's storage. Its back gesture and a hidden page
// come in as the window's own events (the back key, the app going to the
// background), so the window treats them as on a phone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

#ifdef __EMSCRIPTEN__
// Hands `tick` to the page, once per display frame, until it returns false;
// then the page leaves the game. After each, `between` runs in a task of its
// own, so that work which may wait (art painted ahead, a sound loaded) never
// lengthens the frame's task, nor keeps a touch waiting behind both. Never
// returns.
[[noreturn]] void web_run(std::function<bool()> tick, std::function<void()> between);
#endif

// Outside a page these do nothing: there is no page to tell.
// The first frame is on the screen: the page may take the game's input.
void web_first_frame_shown();
// The store's folder changed: the page copies it to its persistent storage.
// `progress`: a value was written (not only an empty file made).
void web_store_changed(bool progress);
// True once a copy to the persistent storage failed: writes were lost.
bool web_store_lost();
// The game has ended (the back key on the title): true when the page leaves,
// false when it cannot (it is the first page of its history), and the game
// goes on.
bool web_leave();
// True once, at the first call after the page has put in place the files
// that follow the title (the emoji font, the sounds); always false outside one.
bool web_later_files_arrived();
// True once after the page tells of a change in the player's wish for less
// motion, with the wish; always false outside one.
bool web_calm_changed(bool& calm);
// A frame that answers a release of the pointer (the end of a tap) has been
// presented: the page's benchmark times a tap from the finger to the pixels.
void web_tap_answered();
// A line for the page's live region, which a screen reader speaks.
void web_speak(std::string_view text);
// The game's screen, for what the page shows over it, and the colour its
// ground goes on in below the game (0xRRGGBB).
void web_screen_shown(const std::string& screen, std::uint32_t ground_below);
// A link, opened by the page (in a new tab without a hold on the game's page,
// or in this one when a new one is refused).
void web_open_link(std::string_view url);
// Where the page's scripts (window.terka.script) go, and where their
// results go back: the JSON lines printed, or the error of a bad line.
void web_take_scripts(std::function<void(std::string)> add);
void web_script_done(bool ok, const std::string& output);
// A picture to share, a PNG's bytes, with its line of text: the page offers
// it to the system's share sheet (or a button that does, within a tap), or
// downloads it where there is none.
enum class WebShared { No, Sheet, Downloaded };
WebShared web_share(std::string_view text, const std::string& file_name, const std::vector<unsigned char>& png);

// The page's ads, on a phone's system. `op` is the ad service's operation as
// the driver's log names it (show_banner, ...), with its value if any; the
// answer is the page's (has_internet: 1 or 0). The page's notices come back
// as the driver's names of their kinds, gathered until the game takes them
// between frames; while an ad covers the page its input is held.
int web_ad(std::string_view op, std::string_view value = {});
struct WebAdNotice {
    std::string kind;
    long long code = -1;
};
std::vector<WebAdNotice> web_take_ad_notices();
bool web_input_held();
// The game's sound switch, which ads follow: a silent game gets silent ads.
void web_ad_sound(bool on);
