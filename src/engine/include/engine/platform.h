#pragma once
// The services the game needs of its platform. The headless platform records
// every call; the SDL platform does the real thing. Nothing here knows the game.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/sprite.h"

enum class Align { Left, Centre };

// Shared text drawing state: stays as last set, across frames and screens.
struct DrawState {
    std::uint32_t colour = 0x000000;  // 0xRRGGBB
    int font = 0;  // 0: the game's text font
    Align align = Align::Left;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin_frame(double view_top) = 0;
    virtual void sprite(const Sprite& s, int frame, double x, double y, double xscale, double yscale) = 0;
    // Game text; "#" breaks the line.
    virtual void text(std::string_view text, double x, double y, const DrawState& state) = 0;
    // Part of a sprite's look (a level number on its button), not game text.
    virtual void label(std::string_view text, double x, double y, int size, std::uint32_t colour) = 0;
    virtual void end_frame() = 0;
};

// One piece of game text as drawn: what a recording renderer keeps of a frame.
struct DrawnText {
    std::string text;
    double x, y;
    Align align;
    std::uint32_t colour;
    int font = 0;
};

// Told the number of each frame as it begins, before any of its handlers run,
// so that what the services record can be stamped with it.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual void frame_began(long long frame) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(std::string_view name, bool loop, int priority) = 0;
    virtual void stop(std::string_view name) = 0;  // every playing instance
    virtual void stop_all() = 0;
};

class Messages {
public:
    virtual ~Messages() = default;
    // A blocking message holds the game until the player closes it.
    virtual void show(std::string_view text, bool blocking) = 0;
};

class Links {
public:
    virtual ~Links() = default;
    virtual void open(std::string_view url) = 0;  // never waits
};

// INI-style store of whole numbers, one file per name in the data folder.
class Store {
public:
    virtual ~Store() = default;
    virtual bool exists(std::string_view file) = 0;
    virtual void create_empty(std::string_view file) = 0;
    // The number under section and key, or dflt when the file, section or key
    // is missing or the value is not a number.
    virtual long long read(std::string_view file, std::string_view section, std::string_view key, long long dflt) = 0;
    // Opens, writes and closes in one go; the file is replaced atomically.
    // False when the value did not reach the file.
    virtual bool write(std::string_view file, std::string_view section, std::string_view key, long long value) = 0;
    // A write of a high-water value: the file ends with the larger of value and
    // what it holds, however many games share the folder. True when the file
    // holds at least value. A store of one game alone may read, then write.
    virtual bool raise(std::string_view file, std::string_view section, std::string_view key, long long value) {
        if (value > std::numeric_limits<long long>::min() && read(file, section, key, value - 1) >= value) return true;
        return write(file, section, key, value);
    }
    // True once a write that returned true is known to have been lost after
    // all: a store that copies its files elsewhere later (the browser's) learns
    // of a failure only then.
    virtual bool lost_writes() { return false; }
};

enum class AdKind {
    InterstitialDisplayed,
    InterstitialCached,
    InterstitialFailed,
    InterstitialDismissed,
    InterstitialClosed,
    InterstitialClicked,
    VideoDisplayed,
    VideoCached,
    VideoFailed,
    VideoEnded,
    VideoClicked,
    BannerDisplayed,
    BannerCached,
    BannerFailed,
    BannerDismissed,
    BannerClicked,
    BannerRemoved,
    RewardedCompleted,
    Other,
};

struct AdNotice {
    AdKind kind = AdKind::Other;
    long long code = -1;  // error code of a failed load
    long long rewarded = 0;  // rewarded video completed: flag, amount, currency
    long long amount = 0;
    std::string currency;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void set_test_devices(std::string_view ids) = 0;
    virtual void setup_interstitial(std::string_view unit) = 0;
    virtual void setup_banner(std::string_view unit, int size) = 0;
    virtual void setup_rewarded(std::string_view unit) = 0;
    virtual bool has_internet() = 0;
    virtual void show_banner() = 0;  // at the bottom
    virtual void remove_banner() = 0;
    virtual void show_interstitial() = 0;
};

// Hands a picture and a line of text to what the system shares with: a chat
// app's share sheet, or a file the player can send on. Never waits. The
// picture is one frame of a sprite as the renderer draws it; `name` is a
// short name for it (a file's, without its extension).
class Sharing {
public:
    virtual ~Sharing() = default;
    virtual void share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) = 0;
};

// What a platform without a service does for it: nothing. A platform's
// services start as these, so that one made for a test or a tool names only
// what it uses, and a service added later needs no change there.
template <class Service>
Service& none() {
    static Service s;
    return s;
}
class NoRenderer : public Renderer {
public:
    void begin_frame(double) override {}
    void sprite(const Sprite&, int, double, double, double, double) override {}
    void text(std::string_view, double, double, const DrawState&) override {}
    void label(std::string_view, double, double, int, std::uint32_t) override {}
    void end_frame() override {}
};
class NoSound : public Sound {
public:
    void play(std::string_view, bool, int) override {}
    void stop(std::string_view) override {}
    void stop_all() override {}
};
class NoMessages : public Messages {
public:
    void show(std::string_view, bool) override {}
};
class NoLinks : public Links {
public:
    void open(std::string_view) override {}
};
// The ad service of a system without one: every request does nothing.
class NoAds : public AdService {
public:
    void set_test_devices(std::string_view) override {}
    void setup_interstitial(std::string_view) override {}
    void setup_banner(std::string_view, int) override {}
    void setup_rewarded(std::string_view) override {}
    bool has_internet() override { return false; }
    void show_banner() override {}
    void remove_banner() override {}
    void show_interstitial() override {}
};
class NoSharing : public Sharing {
public:
    void share(std::string_view, std::string_view, const Sprite&, int) override {}
};

enum class Os { Desktop, Android, Ios };

// The services, one field each. The store has no stand-in: a game that
// forgot it would lose progress without a word.
struct Platform {
    Renderer& renderer = none<NoRenderer>();
    Sound& sound = none<NoSound>();
    Messages& messages = none<NoMessages>();
    Links& links = none<NoLinks>();
    Store& store;
    AdService& ads = none<NoAds>();
    Os os = Os::Desktop;
    FrameClock* clock = nullptr;  // none: nothing wants the frame number
    Sharing& sharing = none<NoSharing>();
};
