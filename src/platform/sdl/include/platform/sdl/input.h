#pragma once
// The window's input as the game sees it, one frame at a time: the mouse and
// a touch screen as one pointer (the finger that went down last), the back
// key, the keyboard's keys and the wheel.
#include <SDL.h>

#include <deque>
#include <vector>

#include "engine/world.h"

class PointerInput {
public:
    // Takes one SDL event; true when it was input.
    bool feed(const SDL_Event& e);
    // The input of the next logic frame. A press and a release that both came
    // between two frames are seen in two frames, so that no tap is lost.
    Input next();
    // A lift of the pointer is waiting for a frame to see it.
    bool release_waiting() const;
    // Forgets the input not yet taken (a box over the game took it); says
    // whether it held a release (or a key pressed) or the back key.
    struct Dropped {
        bool release = false, back = false;
    };
    Dropped drop_pending();
    // Forgets the pending input and lifts the pointer off the display, so
    // that its release is over nothing.
    void let_go();

    // What a keyboard key is to the game (keycode:: or a character), or keycode::kNone.
    static int game_key(const SDL_Keysym& k);
    // Display units of view a wheel notch (or a touchpad's equal) moves.
    static constexpr double kWheelStep = 72;

private:
    void edge(bool down, double x, double y);
    void key_edge(int key, bool down);
    int next_key();
    // Keys pressed, in turn: each is held at least kKeyFrames frames, longer
    // while its key stays down, and a frame with no key stands between two.
    static constexpr int kKeyFrames = 2;
    std::deque<int> keys_;
    int key_ = keycode::kNone;  // held in the last frame
    int key_frames_ = 0;
    std::vector<int> down_;  // the keys down on the keyboard
    double scroll_ = 0;
    Input cur_;
    std::deque<Input> edges_;
    bool back_ = false;
    bool finger_ = false;
    SDL_FingerID finger_id_ = 0;
};
