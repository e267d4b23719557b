/*
 * Draws random numbers by stepping a 64-bit state. Each kind of draw, float, integer or point,
 * goes through Bits, so the order and number of calls decide what follows. Two streams shared by
 * the whole program are seeded together, so draws from one don't shift the other.
 */
#include "engine/base/Random.h"

namespace tolvane::engine {
namespace {

/// A float holds 24 bits exactly.
constexpr int kFloatBits = 24;
constexpr float kFloatSteps = 1 << kFloatBits;

constinit RandomStream rules;
constinit RandomStream decoration;

}  // namespace

// SplitMix64.
std::uint64_t RandomStream::Bits() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float RandomStream::Value() {
    return static_cast<float>(Bits() >> (64 - kFloatBits)) / kFloatSteps;
}

int RandomStream::Range(int min, int max) {
    if (max <= min) {
        // Returns before drawing, so an empty range leaves the stream where it was.
        return min;
    }
    // Widened first, since max - min can overflow an int, as from -2000000000 to 2000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
}

float RandomStream::Range(float min, float max) {
    // The largest draw is 16777215, and dividing by that same number lets the result reach max.
    return Lerp(min, max, static_cast<float>(Bits() >> (64 - kFloatBits)) / (kFloatSteps - 1.0f));
}

Vec3 RandomStream::InsideUnitSphere() {
    // Points in the cube but outside the sphere are thrown away, so the number of draws varies,
    // three for each try.
    while (true) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrLength() <= 1.0f) {
            return point;
        }
    }
}

Vec2 RandomStream::InsideUnitCircle() {
    const float angle = Value() * 2.0f * kPi;
    // Without the square root the points would crowd around the centre.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

RandomStream& Random() {
    return rules;
}

RandomStream& DecorRandom() {
    return decoration;
}

void SeedRandom(std::uint64_t seed) {
    RandomStream seeds(seed);
    rules = RandomStream(seeds.Bits());
    decoration = RandomStream(seeds.Bits());
}

}  // namespace tolvane::engine
