// The window's pointer: mouse and touch as one, without doubled taps.
// (Built with the SDL platform: see cmake/sdl.cmake.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/input.h"

namespace {
// Plays runs of made-up mouse, finger and key events into a PointerInput and compares what next()
// reports, frame by frame, with what a player did. Some tests mix feed and next to place events in
// particular frames. The typing test instead feeds a whole run at once and lets heard() drain it
// into a list of presses and releases. Every run starts with a new PointerInput, so nothing held
// or queued leaks between cases.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are separate members of the SDL_Event union, so the coordinates must
    // go into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}
SDL_Event finger(Uint32 type, float fx, float fy, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = fx, e.tfinger.y = fy, e.tfinger.fingerId = id;
    return e;
}
// Defaults to a release, the event on which a back key acts.
SDL_Event key(SDL_Scancode s, Uint32 type = SDL_KEYUP) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    return e;
}
}  // namespace

TEST(WindowInput, TapBetweenTwoFramesIsSeenDownThenUp) {
    PointerInput in;
    in.feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    in.feed(mouse(SDL_MOUSEBUTTONUP, 100, 200));
    // Three successive frames, read left to right: the press and the release were both fed before
    // the first, yet each must get a frame of its own.
    Input a = in.next(), b = in.next(), c = in.next();
    EXPECT_TRUE(a.pointer_down);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 200);
    EXPECT_FALSE(b.pointer_down);
    EXPECT_FALSE(c.pointer_down);
}

TEST(WindowInput, TouchIsOnePointerAndItsSynthesisedMouseIsDropped) {
    PointerInput in;
    in.feed(finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    in.feed(mouse(SDL_MOUSEBUTTONDOWN, 216, 192, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    in.feed(finger(SDL_FINGERDOWN, 0.5f, 0.25f));  // the same finger again
    Input a = in.next();
    EXPECT_TRUE(a.pointer_down);
    EXPECT_DOUBLE_EQ(a.x, 0.5 * kDisplayWidth);
    EXPECT_DOUBLE_EQ(a.y, 0.25 * kDisplayHeight);
    EXPECT_TRUE(in.next().pointer_down) << "a finger's press is not doubled";
    in.feed(mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    in.feed(finger(SDL_FINGERMOTION, 0.5f, 0.5f));
    Input b = in.next();
    EXPECT_TRUE(b.pointer_down);
    EXPECT_DOUBLE_EQ(b.y, 0.5 * kDisplayHeight);
    in.feed(mouse(SDL_MOUSEBUTTONUP, 216, 384, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(in.next().pointer_down);
    in.feed(finger(SDL_FINGERUP, 0.5f, 0.5f));
    EXPECT_FALSE(in.next().pointer_down);
}

namespace {
// What the game hears of a run of events that all came between two frames:
// where each press and release lands, frame by frame, until nothing changes.
struct Heard {
    std::vector<std::string> edges;  // "down 40 600", "up 40 600"
};
// Feeds every event before the first next(), so the order of the edges comes from PointerInput's
// queueing alone.
Heard heard(const std::vector<SDL_Event>& events) {
    PointerInput in;
    for (const SDL_Event& e : events) in.feed(e);
    Heard h;
    bool down = false;
    // The longest case expects six edges, one a frame, so twelve frames leave room for a surplus
    // edge to appear and fail the comparison.
    for (int frame = 0; frame < 12; ++frame) {
        Input i = in.next();
        // Only a change of state is an edge. Movement while held adds none, and shows only in the
        // place of the release.
        if (i.pointer_down == down) continue;
        down = i.pointer_down;
        // Rounding absorbs float error and fractions: 0.8 of a height of 768 is 614.4, heard as
        // 614.
        h.edges.push_back(std::string(down ? "down " : "up ") + std::to_string(static_cast<int>(std::lround(i.x))) +
                          " " + std::to_string(static_cast<int>(std::lround(i.y))));
    }
    return h;
}
}  // namespace

// Two thumbs typing fast: a finger that lands while another is down lifts
// that one where it is, a frame before its own press; the lifted finger's
// own lift is not heard again. So each key a finger touches types once.
TEST(WindowInput, ASecondFingerReleasesTheFirstSoEveryTouchedKeyCounts) {
    const float rx = 0.25f, ux = 0.5f, mx = 0.75f, ky = 0.8f;  // three keys on a row
    // Each string is the tail of an edge and starts with a space, so "down" + R gives "down 108
    // 614". The numbers hold for a display of 432 by 768 units: 0.25 * 432 = 108. R2 is the first
    // key's finger after sliding to x = 130.
    const std::string R = " 108 614", U = " 216 614", M = " 324 614", R2 = " 130 614";
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> edges;
    };
    // In the nested case U's landing lifts R, so R's own lift at the end must add nothing: four
    // edges, not five. In the sliding case finger 1 moves again after U has landed, and U must
    // still lift at 216. The first case uses id 1 again for M, so a finger that was lifted early
    // must count as new when it next lands.
    const Case cases[] = {
        {"overlapping: R down, U down, R up, U up, then M",
         {finger(SDL_FINGERDOWN, rx, ky, 1), finger(SDL_FINGERDOWN, ux, ky, 2), finger(SDL_FINGERUP, rx, ky, 1),
          finger(SDL_FINGERUP, ux, ky, 2), finger(SDL_FINGERDOWN, mx, ky, 1), finger(SDL_FINGERUP, mx, ky, 1)},
         {"down" + R, "up" + R, "down" + U, "up" + U, "down" + M, "up" + M}},
        {"nested: R down, U down, U up, R up",
         {finger(SDL_FINGERDOWN, rx, ky, 1), finger(SDL_FINGERDOWN, ux, ky, 2), finger(SDL_FINGERUP, ux, ky, 2),
          finger(SDL_FINGERUP, rx, ky, 1)},
         {"down" + R, "up" + R, "down" + U, "up" + U}},
        {"the first finger slid before the second landed: it lifts where it is",
         {finger(SDL_FINGERDOWN, rx, ky, 1), finger(SDL_FINGERMOTION, 130.f / kDisplayWidth, ky, 1),
          finger(SDL_FINGERDOWN, ux, ky, 2), finger(SDL_FINGERMOTION, rx, ky, 1), finger(SDL_FINGERUP, ux, ky, 2)},
         {"down" + R, "up" + R2, "down" + U, "up" + U}},
        {"three fingers in turn",
         {finger(SDL_FINGERDOWN, rx, ky, 1), finger(SDL_FINGERDOWN, ux, ky, 2), finger(SDL_FINGERDOWN, mx, ky, 3),
          finger(SDL_FINGERUP, rx, ky, 1), finger(SDL_FINGERUP, ux, ky, 2), finger(SDL_FINGERUP, mx, ky, 3)},
         {"down" + R, "up" + R, "down" + U, "up" + U, "down" + M, "up" + M}},
    };
    // Comparing whole vectors checks the number, order and place of the edges together.
    for (const Case& c : cases) EXPECT_EQ(heard(c.events).edges, c.edges) << c.what;
}

TEST(WindowInput, BackKeysOnReleaseForOneFrameAndLettersTypeNothing) {
    struct Case {
        SDL_Scancode key;
        bool back;
    };
    const Case cases[] = {{SDL_SCANCODE_AC_BACK, true},
                          {SDL_SCANCODE_ESCAPE, true},
                          {SDL_SCANCODE_BACKSPACE, false},
                          {SDL_SCANCODE_A, false},
                          {SDL_SCANCODE_RETURN, false}};
    for (const Case& c : cases) {
        PointerInput in;
        in.feed(key(c.key, SDL_KEYDOWN));
        EXPECT_FALSE(in.next().back) << SDL_GetScancodeName(c.key) << ": a press is not the back key yet";
        in.feed(key(c.key));
        EXPECT_EQ(in.next().back, c.back) << SDL_GetScancodeName(c.key);
        EXPECT_FALSE(in.next().back) << SDL_GetScancodeName(c.key) << ": back lasts one frame";
        EXPECT_FALSE(in.next().pointer_down);
    }
}

// An ad coming over the game lets go of the pointer: a finger down on a key
// when the ad came lifts over nothing, and its later release is not heard.
TEST(WindowInput, LetGoLiftsThePointerOffTheDisplayUnheard) {
    PointerInput in;
    in.feed(finger(SDL_FINGERDOWN, 0.5f, 0.8f));
    in.feed(key(SDL_SCANCODE_AC_BACK));
    in.let_go();
    Input a = in.next();
    EXPECT_FALSE(a.pointer_down);
    EXPECT_FALSE(a.back) << "the pending back key is dropped too";
    EXPECT_TRUE(a.x < 0 || a.x > kDisplayWidth || a.y < 0 || a.y > kDisplayHeight) << a.x << "," << a.y;
    in.feed(finger(SDL_FINGERUP, 0.5f, 0.8f));
    Input b = in.next();
    EXPECT_FALSE(b.pointer_down);
    EXPECT_EQ(b.x, a.x) << "the old finger's release lands nowhere";
    in.feed(finger(SDL_FINGERDOWN, 0.25f, 0.5f, 2));
    EXPECT_TRUE(in.next().pointer_down) << "a new touch is the pointer again";
}

namespace {
SDL_Event keyboard(SDL_Keycode sym, Uint32 type, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The key each of n frames holds.
std::vector<int> keys_over(PointerInput& in, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(in.next().key);
    return out;
}
constexpr int kNo = keycode::kNone;
}  // namespace

// The keyboard's keys as the game knows them; a shortcut or a key the game
// has no use for is none.
TEST(WindowInput, KeysAreTheGamesKeys) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        int key;
    } cases[] = {
        {SDLK_a, 0, 'A'},
        {SDLK_z, KMOD_SHIFT, 'Z'},
        {SDLK_7, 0, '7'},
        {SDLK_KP_0, 0, '0'},
        {SDLK_KP_5, 0, '5'},
        {SDLK_SPACE, 0, '_'},
        {SDLK_MINUS, KMOD_SHIFT, '_'},
        {SDLK_MINUS, 0, kNo},
        {SDLK_BACKSPACE, 0, keycode::kDelete},
        {SDLK_RETURN, 0, keycode::kEnter},
        {SDLK_KP_ENTER, 0, keycode::kEnter},
        {SDLK_PAGEDOWN, 0, keycode::kPageDown},
        {SDLK_HOME, 0, keycode::kHome},
        {SDLK_F1, 0, keycode::kHint},
        {SDLK_SLASH, KMOD_SHIFT, keycode::kHint},
        {SDLK_r, KMOD_CTRL, kNo},
        {SDLK_a, KMOD_ALT, kNo},
        {SDLK_TAB, 0, kNo},
        {SDLK_ESCAPE, 0, kNo},
    };
    for (const Case& c : cases) {
        SDL_Keysym k{};
        k.sym = c.sym;
        k.mod = c.mod;
        EXPECT_EQ(PointerInput::game_key(k), c.key) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

// A key is held while it is down, two frames at least, and a frame without
// a key stands between two: fast typing types every key, in order.
TEST(WindowInput, KeysComeOneAtATimeHeldWhileDown) {
    PointerInput in;
    in.feed(keyboard(SDLK_a, SDL_KEYDOWN));
    in.feed(keyboard(SDLK_a, SDL_KEYUP));  // quicker than a frame
    in.feed(keyboard(SDLK_b, SDL_KEYDOWN));
    EXPECT_EQ(keys_over(in, 5), (std::vector<int>{'A', 'A', kNo, 'B', 'B'}));
    in.feed(keyboard(SDLK_b, SDL_KEYDOWN, 0, true));  // the system's repeat adds nothing
    EXPECT_EQ(keys_over(in, 2), (std::vector<int>{'B', 'B'})) << "held while down";
    in.feed(keyboard(SDLK_c, SDL_KEYDOWN));  // a new key lets B go
    EXPECT_EQ(keys_over(in, 3), (std::vector<int>{kNo, 'C', 'C'}));
    in.feed(keyboard(SDLK_c, SDL_KEYUP));
    EXPECT_EQ(keys_over(in, 2), (std::vector<int>{kNo, kNo}));
}

// The wheel moves the view by steps, away from the player showing what is above.
TEST(WindowInput, TheWheelScrollsOnceAFrame) {
    PointerInput in;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1.5f;  // towards the player: further down the map
    in.feed(e);
    in.feed(e);
    EXPECT_DOUBLE_EQ(in.next().scroll, 3 * PointerInput::kWheelStep);
    EXPECT_EQ(in.next().scroll, 0);
}

// A box over the game is answered by a key as by a tap, and the key goes no further.
TEST(WindowInput, AKeyPressedAnswersABox) {
    PointerInput in;
    in.feed(keyboard(SDLK_RETURN, SDL_KEYDOWN));
    EXPECT_TRUE(in.drop_pending().release);
    in.feed(keyboard(SDLK_RETURN, SDL_KEYUP));
    EXPECT_EQ(keys_over(in, 2), (std::vector<int>{kNo, kNo}));
}
