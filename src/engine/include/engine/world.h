#pragma once
// The frame loop: screens of entities, the order of handlers within a frame,
// timers, screen changes, the view, switched-off types and the keepers that
// live across screens.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/platform.h"
#include "engine/timing.h"

// The keys of a keyboard as the game knows them: a typing key is its
// character ('A' to 'Z', '0' to '9', '_'), the others are these.
namespace keycode {
inline constexpr int kNone = 0, kDelete = 8, kEnter = 13;
inline constexpr int kUp = 256, kDown = 257, kPageUp = 258, kPageDown = 259, kHome = 260, kEnd = 261, kHint = 262;
}  // namespace keycode

// One frame's input, in display coordinates.
struct Input {
    bool pointer_down = false;  // held in this frame
    double x = 0, y = 0;
    bool back = false;  // the back key was released in this frame
    int key = keycode::kNone;  // the keyboard key held in this frame, one at a time
    double scroll = 0;  // display units a wheel moved the view in this frame, down positive
};

struct Placement {
    std::function<std::unique_ptr<Entity>()> make;
    double x = 0, y = 0;
};

struct ScreenDef {
    std::string name;
    int height = kDisplayHeight;
    std::vector<Placement> placements;  // created in this order when the screen opens
};

class World {
public:
    explicit World(Platform& platform);
    ~World();

    // Set-up.
    void add_screen(ScreenDef def);  // in any order: screens are reached by name
    // The run of screens that next-screen and previous-screen changes follow;
    // a screen outside it has neither.
    void set_run(std::vector<std::string> names) { run_ = std::move(names); }
    const ScreenDef* find_screen(std::string_view name) const;
    void open_first_screen(std::string_view name);  // the screen the app opens on, at frame 0
    Entity& add_keeper(std::unique_ptr<Entity> e);  // lives across every screen

    // One frame: timers, pointer and key, ad notices, Frame, animation, Draw.
    void step(const Input& in);
    void post_ad(AdNotice notice) { ads_.push_back(std::move(notice)); }
    // Told of every change of screen, after the new screen's entities exist.
    std::function<void(const std::string& from, const std::string& to)> on_screen_change;

    // Screen operations; they take effect once the asking handler has finished.
    void goto_screen(std::string_view name);
    void goto_next();
    void goto_previous();
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // Entities.
    Entity& create(std::unique_ptr<Entity> e, double x, double y);  // mid-screen
    template <class F>
    void each(std::string_view type, F f) {
        TypeId id = type_id(type);
        ++walking_;  // the list must not change under this loop
        for (auto& e : entities_)
            if (e->alive_ && e->type_ == id) f(*e);
        --walking_;
    }
    Entity* find(std::string_view type, int nth = 1);  // nth from 1
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    // Switching a type off or on acts on its entities present at that moment;
    // one created later starts on.
    void switch_off(std::string_view type);
    void switch_on(std::string_view type);
    bool enabled(TypeId id) const;  // no present entity of the type is off
    // Off the display to the right: where an entity waits until it is shown.
    static constexpr double kParkedX = 1000;
    static void park(Entity& e) { e.x = kParkedX; }

    // State.
    long long frame() const { return frame_; }
    const std::string& screen() const { return screen_; }
    int screen_height() const { return screen_height_; }
    double view_top() const { return view_top_; }
    void set_view_top(double top) { view_top_ = top; }
    int view_height() const { return kDisplayHeight; }
    int screen_width() const { return kDisplayWidth; }
    DrawState& draw_state() { return draw_; }
    Platform& platform() { return platform_; }

    // Pointer, as the handlers see it.
    bool pointer_went_down() const { return in_.pointer_down && !was_down_; }
    bool pointer_came_up() const { return !in_.pointer_down && was_down_; }
    bool pointer_held() const { return in_.pointer_down; }
    double pointer_x() const { return in_.x; }
    double pointer_y() const { return in_.y + view_top_; }  // screen coordinates
    // What the wheel moved in this frame, display units, down positive.
    double scroll() const { return in_.scroll; }

private:
    template <class F>
    void dispatch(Entity* e, unsigned handler, F f);
    void snapshot();
    // The phases of a frame.
    void run_timers();
    void run_input();
    void run_key(const Input& in);
    Entity* key_target(int key);
    void run_draw();
    template <class F>
    void to_everyone(unsigned handler, F call);
    template <class F>
    void under_pointer(unsigned handler, F call);
    void apply_change();
    void go_along_run(int by);  // +1 next, -1 previous
    void open_screen(const ScreenDef& def);

    Platform& platform_;
    std::vector<ScreenDef> screens_;
    std::vector<std::string> run_;
    std::vector<std::unique_ptr<Entity>> entities_;  // keepers first, then the screen's
    std::vector<std::unique_ptr<Entity>> gone_;  // freed at the end of the frame
    std::vector<Entity*> walk_;  // the snapshot a phase walks
    // The snapshot's entities that have a handler, for the phases that call
    // every entity: the hold-anywhere phase of the level map calls one of 139.
    static constexpr unsigned kListed = kOnHoldAnywhere | kOnReleaseAnywhere | kOnBack | kOnAd | kOnFrame;
    std::array<std::vector<Entity*>, 8> with_handler_;  // by bit number
    unsigned listed_ = 0;  // the bits whose list is of this snapshot
    const std::vector<Entity*>& walk_for(unsigned handler);
    std::vector<Entity*> hits_;
    std::vector<AdNotice> ads_, ads_now_;
    std::string screen_;
    int screen_height_ = kDisplayHeight;
    double view_top_ = 0;
    DrawState draw_;
    Input in_;
    bool was_down_ = false;
    // The keyboard key held, the frames it has been held, and whether it holds
    // the pointer down on the entity it presses (at key_x_, key_y_, display).
    int key_held_ = keycode::kNone;
    long long key_frames_ = 0;
    bool key_presses_ = false;
    double key_x_ = 0, key_y_ = 0;
    long long frame_ = 0;
    bool quit_ = false;
    int pending_ = -1;  // index of the screen asked for, or -1
    bool drawing_ = false;
    int depth_ = 0;  // handlers running, one inside another
    bool changing_ = false;  // a screen is being opened
    int walking_ = 0;
    unsigned long long version_ = 0, walked_version_ = ~0ull;  // of the entity list, and of walk_
};
