#pragma once

#include <cstdint>
#include <iterator>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// A seeded stream of random numbers that is the same on every platform.
class RandomStream {
public:
    explicit constexpr RandomStream(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t Bits();
    /// In [0, 1).
    float Value();
    /// The upper bound is left out; an empty range gives `min`.
    int Range(int min, int max);
    /// Both bounds can be drawn.
    float Range(float min, float max);
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

    /// A fault when there is nothing to pick from.
    template <class Items>
    decltype(auto) Pick(const Items& items) {
        return items.at(Range(0, static_cast<int>(std::size(items))));
    }

    std::uint64_t State() const { return state; }

private:
    std::uint64_t state;
};

/// The stream that game rules draw from.
RandomStream& Random();
/// The stream for particles, camera noise and all else that must not change how a game plays out.
RandomStream& DecorRandom();
void SeedRandom(std::uint64_t seed);

}  // namespace tolvane::engine
