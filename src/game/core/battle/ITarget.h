#pragma once

#include "game/Game.h"

namespace tolvane {

/// Something that the camera and the aiming can follow.
class ITarget {
public:
    /// None once there is nothing left to follow.
    virtual Ref<Transform> myTr() const = 0;
    /// False for a body that is still there.
    virtual bool IsAlive() const = 0;
    /// How much room around it the camera keeps in view.
    virtual float radius() const = 0;
    /// How hard it pulls the camera.
    virtual float weight() const = 0;
    /// How far ahead of it a throw at full range is aimed.
    virtual Vec3 offsetMove() const = 0;
    /// It has become, or stopped being, the selected target.
    virtual void ActivateTarget() = 0;
    virtual void DeactivateTarget() = 0;

protected:
    ~ITarget() = default;
};

/// None for a target that is gone, or has nothing left to follow.
inline Ref<Transform> TransformOf(Ref<ITarget> target) {
    return target ? target->myTr() : nullptr;
}

/// None for a target that is dead, too.
inline Ref<Transform> LivingTransformOf(Ref<ITarget> target) {
    return target && target->IsAlive() ? target->myTr() : nullptr;
}

}  // namespace tolvane
