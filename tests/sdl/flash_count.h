#pragma once
// Counting flashes, in the sense of WCAG 2.3.2: a flash is a rise and a fall
// of relative luminance of a tenth of the maximum or more, the darker state
// below 0.8; no spot may flash more than three times in any second.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

namespace flashes {
inline constexpr double kStep = 0.1;  // a change this large, one way, is half a flash
inline constexpr double kDarkBelow = 0.8;  // ... when its darker state is below this
inline constexpr int kSecond = 30;  // game frames
inline constexpr int kMostTransitions = 6;  // three flashes

inline double linear(std::uint32_t c) {
    double v = static_cast<double>(c) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Counts one spot's transitions: a rise or fall of kStep or more from the
// last turn, the darker end below kDarkBelow. Small wobbles on the way do not
// hide a change, since each turn is measured from the extreme before it.
class Spot {
public:
    // The most transitions in any one second, so far.
    int worst = 0;
    void see(int t, double l) {
        if (dir_ == 0) {
            lo_ = started_ ? std::min(lo_, l) : l;
            hi_ = started_ ? std::max(hi_, l) : l;
            started_ = true;
            if (l - lo_ >= kStep && lo_ < kDarkBelow)
                turn(t, +1, l);
            else if (hi_ - l >= kStep && l < kDarkBelow)
                turn(t, -1, l);
        } else if (dir_ > 0) {
            ref_ = std::max(ref_, l);
            if (ref_ - l >= kStep && l < kDarkBelow) turn(t, -1, l);
        } else {
            ref_ = std::min(ref_, l);
            if (l - ref_ >= kStep && ref_ < kDarkBelow) turn(t, +1, l);
        }
    }

private:
    void turn(int t, int dir, double l) {
        dir_ = dir, ref_ = l;
        times_.push_back(t);
        while (times_.front() <= t - kSecond) times_.pop_front();
        worst = std::max(worst, static_cast<int>(times_.size()));
    }
    int dir_ = 0;
    bool started_ = false;
    double lo_ = 0, hi_ = 0, ref_ = 0;
    std::deque<int> times_;
};

}  // namespace flashes
