#pragma once
// The recording platform: every service call becomes an event line, stamped
// with the frame it happened in; drawn text is kept for the last frame.
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/platform.h"

class Recorder : public FrameClock {
public:
    void frame_began(long long frame) override { frame_ = frame; }
    long long frame() const { return frame_; }
    void add(std::string line) { events_.push_back(std::move(line)); }
    std::vector<std::string> take() { return std::exchange(events_, {}); }
    const std::vector<std::string>& events() const { return events_; }
    // Told of each message's text as it is shown (what a screen reader says).
    std::function<void(std::string_view text)> on_told;

private:
    long long frame_ = 0;
    std::vector<std::string> events_;
};

class RecordingRenderer : public Renderer {
public:
    void begin_frame(double) override { building_.clear(); }
    void sprite(const Sprite&, int, double, double, double, double) override {}
    void text(std::string_view t, double x, double y, const DrawState& s) override {
        building_.push_back({std::string(t), x, y, s.align, s.colour, s.font});
    }
    void label(std::string_view, double, double, int, std::uint32_t) override {}
    void end_frame() override { last_.swap(building_); }
    const std::vector<DrawnText>& last_frame() const { return last_; }

private:
    std::vector<DrawnText> building_, last_;
};

class RecordingSound : public Sound {
public:
    explicit RecordingSound(Recorder& r) : r_(r) {}
    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    void stop_all() override;

private:
    Recorder& r_;
};

class RecordingMessages : public Messages {
public:
    explicit RecordingMessages(Recorder& r) : r_(r) {}
    void show(std::string_view text, bool blocking) override;  // a blocking box closes at once

private:
    Recorder& r_;
};

class RecordingLinks : public Links {
public:
    explicit RecordingLinks(Recorder& r) : r_(r) {}
    void open(std::string_view url) override;

private:
    Recorder& r_;
};

// A share becomes one line: the text, the picture's name, and the sprite
// frame the picture is.
class RecordingSharing : public Sharing {
public:
    explicit RecordingSharing(Recorder& r) : r_(r) {}
    void share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) override;

private:
    Recorder& r_;
};

// Records each write of the store it wraps.
class RecordingStore : public Store {
public:
    RecordingStore(Store& inner, Recorder& r) : inner_(inner), r_(r) {}
    bool exists(std::string_view file) override { return inner_.exists(file); }
    void create_empty(std::string_view file) override { inner_.create_empty(file); }
    long long read(std::string_view f, std::string_view s, std::string_view k, long long d) override {
        return inner_.read(f, s, k, d);
    }
    bool write(std::string_view file, std::string_view section, std::string_view key, long long value) override;
    bool raise(std::string_view file, std::string_view section, std::string_view key, long long value) override;
    bool lost_writes() override { return inner_.lost_writes(); }

private:
    bool record(std::string_view file, std::string_view section, std::string_view key, long long value, bool ok);
    Store& inner_;
    Recorder& r_;
};

// Takes every request and logs it: the ad service of a phone, for tests.
class RecordingAds : public AdService {
public:
    explicit RecordingAds(Recorder& r) : r_(r) {}
    void set_test_devices(std::string_view ids) override;
    void setup_interstitial(std::string_view unit) override;
    void setup_banner(std::string_view unit, int size) override;
    void setup_rewarded(std::string_view unit) override;
    bool has_internet() override;
    void show_banner() override;
    void remove_banner() override;
    void show_interstitial() override;

private:
    void op(std::string_view name, std::string_view key = {}, std::string_view value = {});
    Recorder& r_;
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
