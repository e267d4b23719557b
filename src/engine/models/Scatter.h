#pragma once

#include "engine/models/Placer.h"

namespace tolvane::engine {

/// Strews things over a rectangle, each turned its own way, off paths, rivers and cliffs.
class Scatter final : public Placer {
public:
    Scatter();
    void Describe(Fields& fields) override;

private:
    std::vector<Spot> FindSpots(RandomStream& random) const override;
    bool Suits(Vec3 point) const;

    Vec2 from;
    Vec2 to;
    int count = 0;               ///< Fewer are placed when there is no room.
    float spacing = 0.0f;        ///< The least distance between two.
    float clumping = 0.0f;       ///< From 0 to 1: how much of the land is left bare between clumps.
    std::optional<float> shore;  ///< Only this near to a river.
    std::optional<float> verge;  ///< Only this near to a path.
};

}  // namespace tolvane::engine
