#include "floor_entities.h"

namespace {
// Two kinds, alternating, as a screen mixes its types; both do nothing.
struct Quiet : FloorEntity {
    void handler() override {}
};
struct Still : FloorEntity {
    void handler() override {}
};
}  // namespace

std::vector<std::unique_ptr<FloorEntity>> make_floor_entities(std::size_t n) {
    std::vector<std::unique_ptr<FloorEntity>> out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (k % 2)
            out.push_back(std::make_unique<Quiet>());
        else
            out.push_back(std::make_unique<Still>());
    }
    return out;
}
