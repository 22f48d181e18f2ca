// The window's pointer: mouse and touch as one, without doubled taps.
// (Built with the SDL platform: see cmake/sdl.cmake.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/input.h"

namespace {
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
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
    in.feed(finger(SDL_FINGERDOWN, 0.5f, 0.25f));                      // the same finger again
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
Heard heard(const std::vector<SDL_Event>& events) {
    PointerInput in;
    for (const SDL_Event& e : events) in.feed(e);
    Heard h;
    bool down = false;
    for (int frame = 0; frame < 12; ++frame) {
        Input i = in.next();
        if (i.pointer_down == down) continue;
        down = i.pointer_down;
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
    const std::string R = " 108 614", U = " 216 614", M = " 324 614", R2 = " 130 614";
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> edges;
    };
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
    for (const Case& c : cases) EXPECT_EQ(heard(c.events).edges, c.edges) << c.what;
}

TEST(WindowInput, BackKeysOnReleaseForOneFrameAndLettersTypeNothing) {
    struct Case {
        SDL_Scancode key;
        bool back;
    };
    const Case cases[] = {{SDL_SCANCODE_AC_BACK, true}, {SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_BACKSPACE, false},
                          {SDL_SCANCODE_A, false},      {SDL_SCANCODE_RETURN, false}};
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
