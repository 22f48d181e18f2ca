#pragma once
// The window's input as the game sees it, one frame at a time: the mouse and
// a touch screen as one pointer (the finger that went down last), and the
// back key.
#include <SDL.h>

#include <deque>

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
    // whether it held a release or the back key.
    struct Dropped {
        bool release = false, back = false;
    };
    Dropped drop_pending();
    // Forgets the pending input and lifts the pointer off the display, so
    // that its release is over nothing.
    void let_go();

private:
    void edge(bool down, double x, double y);
    Input cur_;
    std::deque<Input> edges_;
    bool back_ = false;
    bool finger_ = false;
    SDL_FingerID finger_id_ = 0;
};
