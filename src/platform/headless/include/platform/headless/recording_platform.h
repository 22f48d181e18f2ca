#pragma once
// The platform a game plays on when its every service call is to be recorded
// for the driver's `log` and `texts`: on its own (a headless run, the tests),
// or beside the real services of a window, each call then reaching both, the
// record first.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "engine/world.h"
#include "platform/headless/recorder.h"

// The real services a recorded call also reaches; none: only the record.
struct RealServices {
    Renderer* renderer = nullptr;
    Sound* sound = nullptr;
    Messages* messages = nullptr;
    Links* links = nullptr;
    Sharing* sharing = nullptr;
    AdService* ads = nullptr;  // on a phone's system only: the desktop has none
};

class RecordingPlatform {
public:
    // On a phone's system (android, ios) every ad request is recorded, then
    // made of the real ad service if any; on the desktop there is no ad service.
    explicit RecordingPlatform(Store& store, Os os = Os::Desktop, RealServices real = {});
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // Records each screen change of the world as the driver's screen line;
    // then tells `also`, if given, of the screen shown.
    void record_screens(World& world, std::function<void(const std::string& to)> also = {});

    Recorder recorder;
    RecordingRenderer texts;  // what the last frame drew as text

private:
    // Each service: the recording one, then the real one if any.
    class BothRenderer : public Renderer {
    public:
        BothRenderer(Renderer& a, Renderer* b) : a_(a), b_(b) {}
        void begin_frame(double v) override;
        void sprite(const Sprite& s, int f, double x, double y, double xs, double ys) override;
        void text(std::string_view t, double x, double y, const DrawState& s) override;
        void label(std::string_view t, double x, double y, int size, std::uint32_t c) override;
        void end_frame() override;

    private:
        Renderer& a_;
        Renderer* b_;
    };
    class BothSound : public Sound {
    public:
        BothSound(Sound& a, Sound* b) : a_(a), b_(b) {}
        void play(std::string_view n, bool loop, int p) override;
        void stop(std::string_view n) override;
        void stop_all() override;

    private:
        Sound& a_;
        Sound* b_;
    };
    // The record comes first: a blocking box holds the game, and the event is
    // stamped with the frame it was asked in either way.
    class BothMessages : public Messages {
    public:
        BothMessages(Messages& a, Messages* b) : a_(a), b_(b) {}
        void show(std::string_view t, bool blocking) override;

    private:
        Messages& a_;
        Messages* b_;
    };
    class BothLinks : public Links {
    public:
        BothLinks(Links& a, Links* b) : a_(a), b_(b) {}
        void open(std::string_view url) override;

    private:
        Links& a_;
        Links* b_;
    };

    class BothSharing : public Sharing {
    public:
        BothSharing(Sharing& a, Sharing* b) : a_(a), b_(b) {}
        void share(std::string_view t, std::string_view n, const Sprite& s, int f) override;

    private:
        Sharing& a_;
        Sharing* b_;
    };

    // The record's answer to whether there is internet is its own; the real
    // service's is the one the game gets.
    class BothAds : public AdService {
    public:
        BothAds(Recorder& r, AdService& b) : a_(r), b_(b) {}
        void set_test_devices(std::string_view ids) override;
        void setup_interstitial(std::string_view unit) override;
        void setup_banner(std::string_view unit, int size) override;
        void setup_rewarded(std::string_view unit) override;
        bool has_internet() override;
        void show_banner() override;
        void remove_banner() override;
        void show_interstitial() override;

    private:
        RecordingAds a_;
        AdService& b_;
    };

    RecordingSound rec_sound_{recorder};
    RecordingMessages rec_messages_{recorder};
    RecordingLinks rec_links_{recorder};
    RecordingSharing rec_sharing_{recorder};
    BothRenderer renderer_;
    BothSound sound_;
    BothMessages messages_;
    BothLinks links_;
    BothSharing sharing_;
    RecordingStore store_;
    std::unique_ptr<AdService> make_ads(Os os, AdService* real);
    std::unique_ptr<AdService> ads_;

public:
    Platform platform;
};
