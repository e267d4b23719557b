#pragma once

#include <span>
#include <vector>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A smooth way through some keys, over a phase from 0 to 1. It never overshoots a key, so a foot that is put
/// on the ground does not dip into it. With no keys it is zero throughout.
class Curve {
public:
    Curve() = default;
    /// The keys are spread evenly unless `phases` has one for each. A curve that loops runs on from its last
    /// key to its first; any other starts and ends at rest.
    Curve(std::span<const Vec3> values, std::span<const float> phases, bool loops);

    Vec3 At(float phase) const;
    bool IsEmpty() const { return keys.empty(); }

private:
    struct Key {
        float phase = 0.0f;
        Vec3 value;
        Vec3 slope;
    };

    Vec3 SlopeAfter(std::size_t key) const;

    std::vector<Key> keys;
};

}  // namespace tolvane::engine
