#pragma once

#include "engine/models/Placer.h"

namespace tolvane::engine {

/// Lines things up along a course, each with its x axis along it: a fence, a wall, an avenue.
class Row final : public Placer {
public:
    void Describe(Fields& fields) override;

private:
    std::vector<Spot> FindSpots(RandomStream& random) const override;

    std::vector<Vec2> points;
    bool curved = true;
    float step = 1.0f;  ///< Shortened as little as it takes to fit the row a whole number of times.
    float yaw = 0.0f;
    float wander = 0.0f;  ///< How far each may stand from its place.
    float jitter = 0.0f;  ///< By how many degrees each may be turned.
};

}  // namespace tolvane::engine
