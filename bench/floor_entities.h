#pragma once
// The entities of the floor benchmark: one empty virtual handler each. They
// are made in another translation unit, so the compiler sees only the base
// and cannot turn the calls into direct ones or drop them.
#include <cstddef>
#include <memory>
#include <vector>

struct FloorEntity {
    virtual ~FloorEntity() = default;
    virtual void handler() = 0;
};

std::vector<std::unique_ptr<FloorEntity>> make_floor_entities(std::size_t n);
