#pragma once

#include "engine/effects/DecalProjector.h"
#include "engine/effects/LineRenderer.h"
#include "game/core/battle/ITarget.h"

namespace tolvane {

class Granade;
class Player;
class PlayerMovement;
struct WeaponSO;

/// The fighter's throwing: it keeps his target, aims along a drawn arc in slow motion, and throws by itself
/// while he stands.
class PlayerAttack final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Begins to aim, at the target or straight ahead. Nothing is drawn yet.
    void PrepareScopre();
    /// Bends the aim by a drag of so many pixels, and draws it.
    void Scope(Vec2 pos);
    /// Throws the selected grenade as it is aimed, and ends the aiming.
    void TrowLogic(bool toTarget);
    /// Ends the aiming, if there is any, without a throw.
    void CancelAim();
    /// Eases the game's time scale to `next`.
    void ResetScale(float next);
    void SlowMo(bool v);
    void SetBallisticValues(Vec3 position, Vec3 velocity);

    /// Throws at the target again and again.
    Task StartAttack(CancelToken token);
    /// Looks for the nearest target every second, for as long as the fighter lives.
    Task ActivateAttack(CancelToken token);
    void RefindTarget();

    Ref<Transform> trowPos;         ///< Where a grenade leaves the hand.
    Ref<DecalProjector> projector;  ///< Marks where the arc ends.
    Ref<LineRenderer> lineRenderer;
    float maxTrowDistance = 17.0f;
    Ref<ITarget> myTarget;
    float explosionDistMultiplayer = 1.0f;
    float dmgMultiplyer = 1.0f;

    Event<Ref<ITarget>> e_updateTarget;  ///< None when the target is lost.
    Event<Ref<Transform>> e_decalMove;   ///< The mark when an arc is first drawn, and none when it is gone.

private:
    void OnCreate() override;

    Task Equip();
    void KeepEquippedModels();
    void UpdateGranade();
    /// Puts the selected grenade in his hand as soon as it is ready.
    Task TakeInHand();
    void SizeMark();
    /// Null for an empty slot.
    const WeaponSO* SelectedWeapon() const;
    Ref<Granade> SelectedModel() const;
    Ref<Granade> ModelOf(int itemID) const;

    /// Keeps the automatic throw from snatching a grenade that the player is aiming, or that is not ready.
    Task AwaitTurn(CancelToken token) const;
    Ref<ITarget> ClosestTarget() const;
    Vec3 AimPoint() const;
    void Aim();
    void DrawTrajectory();
    /// Fills `arc`, and answers whether it meets something.
    bool TraceArc();
    void EndAim();
    void TrowGranade(const WeaponSO& weapon, bool toTarget);
    void AnnounceThrow(const Granade& granade, bool toTarget) const;

    List<Ref<Granade>> _granadesInHand;
    Ref<Transform> startTrow;  ///< What he aims at without a target.
    LayerMask layerMask;       ///< What ends the arc.
    float _angle = 55.0f;      ///< Degrees of elevation.
    float trajectoryVertDist = 0.5f;
    float maxCurveLength = 45.0f;

    Ref<Player> player;
    Ref<PlayerMovement> playerMovement;
    Ref<ITarget> marked;  ///< The target that has the highlight, and that the listeners know of.
    Task takingInHand;

    float _scaleSwipe = 1.0f;  ///< Undoes the slow motion for the drag.
    bool aiming = false;
    bool _activateSlowMo = false;  ///< This aim has been drawn.
    Vec3 _pow;                     ///< The launch velocity that is being aimed.
    Vec3 startPosition;
    Vec3 startVelocity;
    List<Vec3> arc;
    Tween timeScaleTw;
    std::chrono::milliseconds reloadTime{0};  ///< Of the grenade thrown last.
};

}  // namespace tolvane
