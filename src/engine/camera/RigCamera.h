#pragma once

#include "engine/camera/FramingGroup.h"

namespace tolvane::engine {

/// A point of view for the scene's CameraRig, which shows the one that was enabled last. It looks the way its
/// own transform does; with a composer it also moves that transform after what it follows.
class RigCamera final : public Component {
public:
    struct Composer {
        void Describe(Fields& fields);

        float distance = 50.0f;
        /// Seconds to close all but a hundredth of a gap, along the camera's own axes.
        Vec3 damping;
        Vec3 offset;  ///< From what is followed to the middle of the picture, in the world.
    };

    /// Shakes the picture, and leaves the transform alone.
    struct Noise {
        float amplitudeGain = 0.0f;  ///< 1 is a tremor and 10 a blast at the soldier's feet.
        float frequencyGain = 0.0f;
    };

    /// None while no rig camera is running.
    static Ref<RigCamera> Live();

    void Describe(Fields& fields) override;

    /// For the rig: takes this frame's step after its target, and answers how far the shake throws the
    /// picture.
    Vec3 Advance();

    Ref<Transform> follow;  ///< If its entity has a FramingGroup, the middle of that is followed.
    std::optional<Composer> composer;
    Noise noise;
    float slant = 0.0f;  ///< See View.

private:
    void OnEnable() override;
    void OnDisable() override;
    void Compose();
    Vec3 Shake();

    bool settled = false;  ///< The first step goes all the way.
    float noisePhase = 0.0f;
};

}  // namespace tolvane::engine
