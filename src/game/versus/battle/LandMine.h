#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/effects/DecalProjector.h"
#include "engine/models/Model.h"
#include "engine/physics/Collider.h"
#include "game/Game.h"

namespace tolvane {

/// Waits for the other side's soldier, warns for a moment, and then hurts everyone in its volume.
class LandMine final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Readies it for a battle, in which only its owner may see it.
    void Arm(int dmg, bool visible);
    /// Whether this soldier stands where he sets it off.
    bool IsTouchedBy(Ref<Collider> soldier) const;
    /// Sets it off, once.
    Task ActiateMine();
    /// The colliders in the volume of its blast.
    List<Ref<Collider>> CheckUnits() const;
    bool InsideBox(Ref<Collider> col) const { return CheckUnits().Contains(col); }

    int exlosionDmg = 0;
    float exlosionDistance = 0.0f;  ///< Within it a round mine is set off, and destructibles are hurt.
    float exlosionDelay = 0.0f;     ///< Seconds of warning.
    Ref<Model> mR;
    Ref<DecalProjector> decalProjector;  ///< The warning.
    bool checkBoxCollider = false;
    bool used = false;

private:
    void OnCreate() override;

    void Show(bool mesh, bool warning);
    void ShowBlast() const;
    void Hurt(const Entity& victim) const;
    void HurtDestructibles() const;

    Ref<Transform> exlosionTr;  ///< Where the blast is shown, and how large.
    Ref<Collider> myCollider;   ///< The volume of the blast: a sphere or a box.
    Asset<AudioClip> warningSound;
    Asset<AudioClip> blastSound;
};

}  // namespace tolvane
