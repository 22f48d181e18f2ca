#pragma once
// The record of a recording platform: every service call becomes an event
// line, stamped with the frame it happened in; drawn text is kept for the
// last frame.
#include <functional>
#include <string>
#include <utility>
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

// Keeps the text of the last frame drawn, and draws everything on the real renderer.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(Renderer& real) : real_(real) {}
    void begin_frame(double view_top) override {
        building_.clear();
        real_.begin_frame(view_top);
    }
    void sprite(const Sprite& s, int f, double x, double y, double xs, double ys) override {
        real_.sprite(s, f, x, y, xs, ys);
    }
    void text(std::string_view t, double x, double y, const DrawState& s) override {
        building_.push_back({std::string(t), x, y, s.align, s.colour, s.font});
        real_.text(t, x, y, s);
    }
    void label(std::string_view t, double x, double y, int size, std::uint32_t c) override {
        real_.label(t, x, y, size, c);
    }
    void end_frame() override {
        last_.swap(building_);
        real_.end_frame();
    }
    const std::vector<DrawnText>& last_frame() const { return last_; }

private:
    Renderer& real_;
    std::vector<DrawnText> building_, last_;
};
