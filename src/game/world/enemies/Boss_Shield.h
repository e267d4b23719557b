#pragma once

#include "game/world/enemies/Ability.h"
#include "game/world/enemies/Infantryman.h"

namespace tolvane {

class AudioContollerVenicle;

/// A giant with a shield, which soaks up hits until it breaks. He attacks only with his abilities: a barrage
/// of grenades, and a volley from his gun.
class Boss_Shield final : public Infantryman {
public:
    void Describe(Fields& fields) override;

    void BattleMode(bool on) override;
    /// Lets a running ability finish first, and takes the place of a reset that is still waiting.
    Task ResetEnemy(bool stun, float delay) override;

    Ref<Weapon> secondWeapon;  ///< The shield.
    List<AbilityAsset> myAbilities;

private:
    /// A grenade of a barrage. It is only for show: the warning on its spot does the harm.
    struct Lob {
        Vec3 spot;
        Ref<Entity> prop;
    };

    void OnStart() override;
    void Update() override;

    void Harden() override;
    Ref<Weapon> Shield() const override { return secondWeapon; }
    void StopLoops() override;
    Task ResetPosition(bool refind) override;
    void Die(Vec3 fromPos) override;

    Task Reel(CancelToken token, float seconds);

    // Attacking, in BossAbilities.cpp. An ability sits out each of its waits even when it is cancelled, and
    // then clears up after itself.
    Task AbilityTimer(CancelToken token);
    /// Chooses the target of an ability that is due, and answers how far away that is.
    float TakeTarget(AbilityAsset ab);
    void MoveIntoRange(AbilityAsset ab);
    Task Ability(CancelToken token, AbilityAsset ab);
    Task Barrage(CancelToken token, AbilityAsset ab, Ref<NPC> ally);
    Lob TakeGrenade(AbilityAsset ab, Vec3 target);
    void Throw(const Lob& lob);
    Task Volley(CancelToken token, AbilityAsset ab, Ref<NPC> ally);
    Task Spray(CancelToken token, AbilityAsset ab, Ref<Transform> target);
    void HoldGunAt(Ref<Transform> slot);
    void LowerGun();

    Ref<Transform> backPackTr;
    Ref<Transform> handSlotTr;
    Ref<Transform> shootTr;
    Ref<AudioContollerVenicle> audioController;

    bool _useAbility = false;
    List<float> _abilityTimers;
    Tween turning;
    CancelSource skillToken;
};

}  // namespace tolvane
