#pragma once

#include "engine/camera/RigCamera.h"
#include "engine/models/Camera.h"
#include "engine/scene/Roster.h"

namespace tolvane::engine {

/// Carries the Camera on its entity to the live RigCamera, and glides over when another takes its turn.
class CameraRig final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Camera> Output() const;
    bool IsBlending() const { return blendLeft > 0.0f; }

private:
    using Rigs = Roster<CameraRig, Phase::Camera>;
    friend Rigs;

    void OnEnable() override { Rigs::Join(this); }
    void OnDisable() override { Rigs::Leave(this); }
    void Advance();
    void SwitchTo(Ref<RigCamera> next);

    float blendTime = 0.6f;  ///< Real seconds.
    Ref<RigCamera> shown;
    float blendLeft = 0.0f;
    Vec3 blendPosition;  ///< Where the glide began.
    Quat blendRotation;
};

}  // namespace tolvane::engine
