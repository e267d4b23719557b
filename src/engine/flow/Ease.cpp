/*
 * Maps a tween's progress to its eased value with one formula for each curve, after the ends have
 * been dealt with.
 */
#include "engine/flow/Ease.h"

#include "engine/base/Scalar.h"

namespace tolvane::engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;  ///< Passes the end by a tenth.
constexpr float kElasticPeriod = 0.3f;

// Dips below 0 before it rises: at 0.5 it gives about -0.09. OutBack is its mirror image, so it
// gives 1.09 there.
float InBack(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

/// One fall and three rebounds, each a quarter as high as the one before.
float OutBounce(float t) {
    // Stretches time so that the landings fall at 1, 2, 2.5 and 2.75. Each arc is 1 at its
    // landings and 1 - height at its top.
    const float x = t * 2.75f;
    const auto arc = [x](float top, float height) { return (x - top) * (x - top) + 1.0f - height; };
    if (x < 2.0f) {
        return x < 1.0f ? arc(0.0f, 1.0f) : arc(1.5f, 1.0f / 4);
    }
    return x < 2.5f ? arc(2.25f, 1.0f / 16) : arc(2.625f, 1.0f / 64);
}

}  // namespace

float Eased(Ease ease, float t) {
    // Clamps progress from outside and keeps the ends exact, since the elastic formula alone would
    // give about 1.0005 at 1.
    if (t <= 0.0f || t >= 1.0f) {
        return Clamp01(t);
    }
    const float rest = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - rest * rest;
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * rest * rest;
        case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::OutCirc: return std::sqrt(1.0f - rest * rest);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1.0f - InBack(rest);
        case Ease::OutElastic:
            return 1.0f - std::exp2(-10.0f * t) * std::cos(t * 2.0f * kPi / kElasticPeriod);
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace tolvane::engine
