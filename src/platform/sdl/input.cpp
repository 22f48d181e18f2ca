#include "platform/sdl/input.h"

#include <algorithm>

#include "engine/timing.h"

void PointerInput::edge(bool down, double x, double y) {
    cur_.pointer_down = down;
    cur_.x = x;
    cur_.y = y;
    edges_.push_back(cur_);
}

// One finger is the pointer: the last one down. A second finger going down
// lifts the first where it is, then presses where it landed, so that fast
// typing with two thumbs (R down, U down, R up, U up) types both keys; a
// finger that no longer is the pointer lifts unheard. The mouse events SDL
// makes from touches are dropped, so a tap is never doubled.
// The renderer's logical size has already put mouse coordinates in display
// units and touch coordinates as fractions of the display.
bool PointerInput::feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) return true;
            edge(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return true;
            cur_.x = e.motion.x, cur_.y = e.motion.y;
            return true;
        case SDL_FINGERDOWN:
            if (finger_ && e.tfinger.fingerId == finger_id_) return true;
            if (finger_) edge(false, cur_.x, cur_.y);  // the frame after, the new finger's press
            finger_ = true;
            finger_id_ = e.tfinger.fingerId;
            edge(true, e.tfinger.x * kDisplayWidth, e.tfinger.y * kDisplayHeight);
            return true;
        case SDL_FINGERMOTION:
            if (finger_ && e.tfinger.fingerId == finger_id_)
                cur_.x = e.tfinger.x * kDisplayWidth, cur_.y = e.tfinger.y * kDisplayHeight;
            return true;
        case SDL_FINGERUP:
            if (!finger_ || e.tfinger.fingerId != finger_id_) return true;
            finger_ = false;
            edge(false, e.tfinger.x * kDisplayWidth, e.tfinger.y * kDisplayHeight);
            return true;
        case SDL_KEYUP: {
            // The device back key, and Escape on a keyboard. No key types into
            // the answer, and Backspace is not a way out: a player used to it
            // for deleting would lose the level and the typed text.
            SDL_Scancode s = e.key.keysym.scancode;
            if (s == SDL_SCANCODE_AC_BACK || s == SDL_SCANCODE_ESCAPE) back_ = true;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

Input PointerInput::next() {
    Input in = cur_;
    if (!edges_.empty()) {
        in = edges_.front();
        edges_.pop_front();
        if (edges_.empty()) in.x = cur_.x, in.y = cur_.y;  // where the pointer is now
    }
    in.back = back_;
    back_ = false;
    return in;
}

bool PointerInput::release_waiting() const {
    return std::any_of(edges_.begin(), edges_.end(), [](const Input& e) { return !e.pointer_down; });
}

PointerInput::Dropped PointerInput::drop_pending() {
    Dropped d;
    for (const Input& e : edges_) d.release = d.release || !e.pointer_down;
    d.back = back_;
    edges_.clear();
    back_ = false;
    return d;
}

void PointerInput::let_go() {
    drop_pending();
    finger_ = false;
    cur_.pointer_down = false;
    cur_.x = cur_.y = -kDisplayWidth;
}
