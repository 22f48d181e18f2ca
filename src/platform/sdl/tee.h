#pragma once
// Services that pass each call to two others: the window's real service and
// the recording one, so that a script's `log` and `texts` work in a window too.
#include "engine/platform.h"

class TeeRenderer : public Renderer {
public:
    TeeRenderer(Renderer& a, Renderer& b) : a_(a), b_(b) {}
    void begin_frame(double v) override { a_.begin_frame(v), b_.begin_frame(v); }
    void sprite(const Sprite& s, int f, double x, double y, double xs, double ys) override {
        a_.sprite(s, f, x, y, xs, ys), b_.sprite(s, f, x, y, xs, ys);
    }
    void text(std::string_view t, double x, double y, const DrawState& s) override { a_.text(t, x, y, s), b_.text(t, x, y, s); }
    void label(std::string_view t, double x, double y, int size, std::uint32_t c) override {
        a_.label(t, x, y, size, c), b_.label(t, x, y, size, c);
    }
    void end_frame() override { a_.end_frame(), b_.end_frame(); }

private:
    Renderer &a_, &b_;
};

class TeeSound : public Sound {
public:
    TeeSound(Sound& a, Sound& b) : a_(a), b_(b) {}
    void play(std::string_view n, bool loop, int p) override { a_.play(n, loop, p), b_.play(n, loop, p); }
    void stop(std::string_view n) override { a_.stop(n), b_.stop(n); }
    void stop_all() override { a_.stop_all(), b_.stop_all(); }

private:
    Sound &a_, &b_;
};

// The record comes first: a blocking box holds the game, and the event is
// stamped with the frame it was asked in either way.
class TeeMessages : public Messages {
public:
    TeeMessages(Messages& a, Messages& b) : a_(a), b_(b) {}
    void show(std::string_view t, bool blocking) override { a_.show(t, blocking), b_.show(t, blocking); }

private:
    Messages &a_, &b_;
};

class TeeLinks : public Links {
public:
    TeeLinks(Links& a, Links& b) : a_(a), b_(b) {}
    void open(std::string_view url) override { a_.open(url), b_.open(url); }

private:
    Links &a_, &b_;
};
