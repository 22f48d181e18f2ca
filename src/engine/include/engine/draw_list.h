#pragma once
// A renderer that keeps what the game drew in its last frame as a list, for
// a platform that paints later, and perhaps more than once, what one frame
// of logic drew.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform.h"

struct Drawable {
    enum class Kind { Sprite, Text, Label };
    Kind kind = Kind::Sprite;
    Sprite sprite{};
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1;
    std::string text;
    DrawState state{};  // game text
    int size = 0;  // a label: its height, units
    std::uint32_t colour = 0;  // a label: 0xRRGGBB
};

// One frame as a renderer is told it: the screen it belongs to, where the
// view stood, and what was drawn, in order.
struct FrameView {
    std::string_view screen;
    double view_top = 0;
    std::span<const Drawable> items;
};

class DrawList : public Renderer {
public:
    DrawList() {
        building_.reserve(256);
        last_.reserve(256);
    }
    void begin_frame(double view_top) override {
        building_.clear();
        building_top_ = view_top;
    }
    void sprite(const Sprite& s, int frame, double x, double y, double xscale, double yscale) override {
        Drawable d;
        d.sprite = s;
        d.frame = frame;
        d.x = x, d.y = y, d.xscale = xscale, d.yscale = yscale;
        building_.push_back(std::move(d));
    }
    void text(std::string_view text, double x, double y, const DrawState& state) override {
        Drawable d;
        d.kind = Drawable::Kind::Text;
        d.text = text;
        d.x = x, d.y = y;
        d.state = state;
        building_.push_back(std::move(d));
    }
    void label(std::string_view text, double x, double y, int size, std::uint32_t colour) override {
        Drawable d;
        d.kind = Drawable::Kind::Label;
        d.text = text;
        d.x = x, d.y = y;
        d.size = size;
        d.colour = colour;
        building_.push_back(std::move(d));
    }
    void end_frame() override {
        std::swap(last_, building_);
        view_top_ = building_top_;
    }

    // The last whole frame, on the screen the caller says it was drawn for.
    FrameView last(std::string_view screen) const { return {screen, view_top_, last_}; }

private:
    std::vector<Drawable> building_, last_;
    double building_top_ = 0, view_top_ = 0;
};
