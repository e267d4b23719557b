/*
 * Makes repeatable noise by hashing whole-numbered grid points and blending smoothly between them,
 * first within a plane and then between two planes.
 */
#include "engine/models/Noise.h"

namespace tolvane::engine {

float HashNoise(int x, int y, int z) {
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x8DA6B343U +
                         static_cast<std::uint32_t>(y) * 0xD8163841U +
                         static_cast<std::uint32_t>(z) * 0xCB1AB31FU + 0x9E3779B9U;
    bits = (bits ^ (bits >> 16)) * 0x7FEB352DU;
    bits = (bits ^ (bits >> 15)) * 0x846CA68BU;
    // The upper 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest value
    // stays just below 1.
    return static_cast<float>(bits >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

float Noise(Vec2 point, int seed, int period) {
    const float left = std::floor(point.x);
    const float bottom = std::floor(point.y);
    const auto corner = [&](int right, int up) {
        const int x = static_cast<int>(left) + right;
        const int y = static_cast<int>(bottom) + up;
        // With a period of 4, the corner at 4 takes the value of the one at 0, so the pattern
        // joins up.
        return period > 0 ? HashNoise(x % period, y % period, seed) : HashNoise(x, y, seed);
    };
    const float across = SmoothStep(0.0f, 1.0f, point.x - left);
    return Lerp(Lerp(corner(0, 0), corner(1, 0), across), Lerp(corner(0, 1), corner(1, 1), across),
                SmoothStep(0.0f, 1.0f, point.y - bottom));
}

float Noise(Vec3 point) {
    const int layer = FloorToInt(point.z);
    // The layer number serves as the seed, and neighbouring layers share a plane, so nothing jumps
    // between them.
    return Lerp(Noise(point.XY(), layer), Noise(point.XY(), layer + 1),
                SmoothStep(0.0f, 1.0f, point.z - static_cast<float>(layer)));
}

}  // namespace tolvane::engine
