#pragma once

#include "game/Game.h"

namespace tolvane {

/// Something that blasts break without its being a fighter. Whoever deals the last damage also destroys it.
class IDestoyable {
public:
    virtual Ref<Transform> myTr() const = 0;
    /// The hit points that are left.
    virtual float lives() const = 0;
    virtual void SetLives(float value) = 0;
    /// `pos` is where the blast was.
    virtual void Destroy(Vec3 /*pos*/) {}
    virtual void DealDmg(float /*dmg*/) {}

protected:
    ~IDestoyable() = default;
};

}  // namespace tolvane
