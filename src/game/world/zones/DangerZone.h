#pragma once

#include "engine/effects/DecalProjector.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contacts.h"
#include "game/world/enemies/Ability.h"

namespace tolvane {

class NPC;
class Player;

/// A pooled warning on the ground. When its time is up, it hurts the player and every ally who stands in it.
class DangerZone final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;

    void Reset();
    /// Warns, waits, strikes and fades back into its pool.
    void Activate(AbilityAsset a);
    // Without Activate, these make a warning that does no harm itself.
    void Show();
    void Hide();

    /// Gives it the size of the ability's warning.
    void Resize(const Ability& ability);
    /// Lays a strip down so that it reaches from `start` along `heading`.
    void LayAlong(Vec3 start, Vec3 heading);

    int zoneID = 0;

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Routine StrikeLater();
    void ShowImpact() const;
    void HurtThoseInside() const;
    void Arm();
    Tween FadeTo(float opacity, Seconds duration);

    Ref<DecalProjector> decalProjector;
    Ref<CapsuleCollider> col;
    Ref<ParticleSystem> strikeFx;  ///< Played at the impact. It grows with the warning.
    bool circle = true;
    float _startFade = 0.9f;  ///< Its opacity once it has faded in.

    Ref<Player> _pl;
    List<Ref<NPC>> _npcs;
    AbilityAsset _ability;
    Vec3 _mainSize;
    float designedLength = 1.0f;  ///< The template's, which `strikeFx` is made for.
    Tween fade;
};

}  // namespace tolvane
