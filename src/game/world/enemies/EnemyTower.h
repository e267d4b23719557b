#pragma once

#include "engine/animation/Animator.h"
#include "engine/effects/LineRenderer.h"
#include "engine/navigation/NavObstacle.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/IDestoyable.h"
#include "game/core/battle/Target.h"

namespace tolvane {

class AudioContollerVenicle;
class Doll_Controller;
class HpBar;
class NPC;
class Weapon;

/// A tower whose sniper paints his target with a laser, fires along it, and walks round his four posts to
/// keep the target in view. Only blasts that break things hurt it.
class EnemyTower final : public Target, public IDestoyable {
public:
    /// As one who faces the tower's front sees them: `left` looks a quarter turn clockwise from `forward`.
    enum class SidePos { forward, left, right, back };

    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return transform; }
    float lives() const override { return hp; }
    void SetLives(float value) override { hp = value; }
    void DealDmg(float dmg) override;
    void Destroy(Vec3 blast) override;

    bool active = false;  ///< It stands.
    SidePos myActivePos = SidePos::forward;
    Ref<Weapon> weapon;
    Ref<LineRenderer> lR;  ///< The laser.

private:
    void OnStart() override;

    /// Switches off its capsule and its laser. It is no override: losing the selection does neither.
    void DeactivateTarget() const;  // NOLINT(clang-diagnostic-overloaded-virtual)
    /// The player's death changes nothing for it.
    void GameOver(DamageSource /*source*/) {}
    void ActivateDoll(Vec3 pos, Vec3 pow);
    Task CheckPlayer(CancelToken token);
    Task Shoot(CancelToken token);
    Task ResetUnit(bool refind);
    void ChangePost(Vec3 toTarget);
    /// Moves the laser for one frame, and answers where it ends.
    Vec3 Aim();
    Task Fire(CancelToken token, Vec3 end);
    void LoseAim();
    const Transform& Post(SidePos side) const { return *poses[static_cast<int>(side)]; }
    float DistanceTo(Ref<NPC> ally) const;

    // The sniper bends down by `offsetModifier` less the distance over `upDownModifier`.
    float upDownModifier = 25.0f;
    float offsetModifier = 0.95f;
    float speedModifier = 10.0f;   ///< How far the scope point moves in a frame.
    float rotateModifier = 10.0f;  ///< The share of the sniper's turn that he makes in a frame.
    float distance = 0.0f;         ///< Below 1, the blast lifts the sniper more steeply.
    Ref<Animator> animator;
    Ref<HpBar> hpBar;
    List<Ref<NavObstacle>> myObstacles;
    Ref<Entity> explodeMesh;
    Ref<Entity> ruin;  ///< Shown in its place.
    Ref<Doll_Controller> dollController;
    Ref<Transform> enemyTr;
    Ref<Transform> scopePoint;
    Ref<AudioContollerVenicle> audioContoller;
    List<Ref<Transform>> poses;  ///< By SidePos.

    Ref<NPC> targetNpc;
    bool _shootBool = false;
    Tween walk;
    CancelSource checkToken;
    CancelSource shootToken;
};

}  // namespace tolvane
