// The window's pointer: mouse and touch as one, without doubled taps.
// (Built with the SDL platform: see cmake/sdl.cmake.)
#include <gtest/gtest.h>

#include "platform/sdl/input.h"

namespace {
// Builds SDL events by hand, feeds them to a PointerInput and reads the outcome one frame at a
// time through next(). Events fed before a next() stand for those that arrived between two frames,
// so the order of feed and next calls is part of what each test checks. Each PointerInput is
// fresh, so no press or key carries over from one case to another.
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
// fx and fy are fractions of the window, from 0 to 1, not pixels. Events that share an id belong
// to one finger.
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
    // Declarators in one declaration are initialised left to right, so a, b and c are three
    // successive frames.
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
    in.feed(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));                    // a second finger
    Input a = in.next();
    EXPECT_TRUE(a.pointer_down);
    // 0.5f and 0.25f are exact in binary, so widening them to double loses nothing and the
    // comparison can be strict.
    EXPECT_DOUBLE_EQ(a.x, 0.5 * kDisplayWidth);
    EXPECT_DOUBLE_EQ(a.y, 0.25 * kDisplayHeight);
    in.feed(finger(SDL_FINGERUP, 0.9f, 0.9f, 2));  // the second finger lifting is not a release
    in.feed(finger(SDL_FINGERMOTION, 0.5f, 0.5f));
    Input b = in.next();
    EXPECT_TRUE(b.pointer_down);
    EXPECT_DOUBLE_EQ(b.y, 0.5 * kDisplayHeight);
    in.feed(mouse(SDL_MOUSEBUTTONUP, 216, 384, SDL_TOUCH_MOUSEID));
    // The release marked SDL_TOUCH_MOUSEID must not end the touch while the finger is still down.
    EXPECT_TRUE(in.next().pointer_down);
    in.feed(finger(SDL_FINGERUP, 0.5f, 0.5f));
    EXPECT_FALSE(in.next().pointer_down);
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
        // This next() also uses up the press's frame, so the following one shows the release
        // alone.
        EXPECT_FALSE(in.next().back) << SDL_GetScancodeName(c.key) << ": a press is not the back key yet";
        in.feed(key(c.key));
        EXPECT_EQ(in.next().back, c.back) << SDL_GetScancodeName(c.key);
        EXPECT_FALSE(in.next().back) << SDL_GetScancodeName(c.key) << ": back lasts one frame";
        EXPECT_FALSE(in.next().pointer_down);
    }
}
