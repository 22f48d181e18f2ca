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
            // The device back key, and Escape on a keyboard. Backspace is not
            // a way out: it deletes, and a player used to it for deleting
            // would lose the level and the typed text.
            SDL_Scancode s = e.key.keysym.scancode;
            if (s == SDL_SCANCODE_AC_BACK || s == SDL_SCANCODE_ESCAPE) back_ = true;
            key_edge(game_key(e.key.keysym), false);
            return true;
        }
        case SDL_KEYDOWN:
            // The keyboard's own repeat is not the game's: a held key is held.
            if (!e.key.repeat) key_edge(game_key(e.key.keysym), true);
            return true;
        case SDL_TEXTINPUT: return true;
        case SDL_MOUSEWHEEL: {
            // Up (away from the player) shows what is above, as a drag down would.
            double dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            scroll_ -= dy * kWheelStep;
            return true;
        }
        default: return false;
    }
}

int PointerInput::game_key(const SDL_Keysym& k) {
    // A shortcut of the system or the browser types nothing.
    if (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return keycode::kNone;
    const SDL_Keycode c = k.sym;
    const bool shift = k.mod & KMOD_SHIFT;
    if (c >= SDLK_a && c <= SDLK_z) return 'A' + static_cast<int>(c - SDLK_a);
    if (c >= SDLK_0 && c <= SDLK_9 && !shift) return '0' + static_cast<int>(c - SDLK_0);
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9) return '1' + static_cast<int>(c - SDLK_KP_1);
    switch (c) {
        case SDLK_KP_0: return '0';
        case SDLK_SPACE:
        case SDLK_UNDERSCORE: return '_';
        case SDLK_MINUS: return shift ? '_' : keycode::kNone;
        case SDLK_BACKSPACE: return keycode::kDelete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keycode::kEnter;
        case SDLK_UP: return keycode::kUp;
        case SDLK_DOWN: return keycode::kDown;
        case SDLK_PAGEUP: return keycode::kPageUp;
        case SDLK_PAGEDOWN: return keycode::kPageDown;
        case SDLK_HOME: return keycode::kHome;
        case SDLK_END: return keycode::kEnd;
        case SDLK_F1:
        case SDLK_QUESTION: return keycode::kHint;
        case SDLK_SLASH: return shift ? keycode::kHint : keycode::kNone;
        default: return keycode::kNone;
    }
}

void PointerInput::key_edge(int key, bool down) {
    if (key == keycode::kNone) return;
    std::erase(down_, key);
    if (down) {
        down_.push_back(key);
        keys_.push_back(key);
    }
}

// A key is held while it is down and no later key waits; a new key lets the
// held one go, so that fast typing types every key.
int PointerInput::next_key() {
    if (key_ != keycode::kNone) {
        ++key_frames_;
        bool down = keys_.empty() && std::find(down_.begin(), down_.end(), key_) != down_.end();
        if (down || key_frames_ < kKeyFrames) return key_;
        key_ = keycode::kNone;
        return keycode::kNone;
    }
    if (keys_.empty()) return keycode::kNone;
    key_ = keys_.front();
    keys_.pop_front();
    key_frames_ = 0;
    return key_;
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
    in.key = next_key();
    in.scroll = scroll_;
    scroll_ = 0;
    return in;
}

bool PointerInput::release_waiting() const {
    return std::any_of(edges_.begin(), edges_.end(), [](const Input& e) { return !e.pointer_down; });
}

PointerInput::Dropped PointerInput::drop_pending() {
    Dropped d;
    d.release = release_waiting() || !keys_.empty();  // a key pressed answers a box as a tap does
    d.back = back_;
    edges_.clear();
    back_ = false;
    keys_.clear();
    down_.clear();
    key_ = keycode::kNone;
    scroll_ = 0;
    return d;
}

void PointerInput::let_go() {
    drop_pending();
    finger_ = false;
    cur_.pointer_down = false;
    cur_.x = cur_.y = -kDisplayWidth;
}
