#pragma once

#include "game/Game.h"

namespace tolvane {

namespace engine {
class ParticleSystem;
}

class HpBar;
class NPC;
class PlayerMovement;
class Shell;
class Target;

/// An enemy's gun: it makes the shots, keeps the magazine, and its armour is its owner's shield.
class Weapon : public Component {
public:
    void Describe(Fields& fields) override;

    /// Fires along the barrel; whom it hits is up to its flight. A gun without a muzzle strikes `pl` instead.
    virtual void Shoot(CancelToken token, Ref<NPC> npc, Ref<PlayerMovement> pl, bool accurityOff);
    /// For the units of a base, which wait for the reload themselves. `ally` is the player's side.
    void ShootPvP(CancelToken token, bool ally);
    void SniperShoot(CancelToken token, Vec3 endPos);
    /// The muzzle, which looks back along the barrel.
    Ref<Transform> GetFxTr() const;

    /// Makes it hit harder and faster, for a hard run.
    void Harden();

    bool HasArmor() const { return curArmor > 0.0f; }
    /// Spends armour on the whole of a hit, and shows what is left on `bar`. Answers whether it is used up.
    bool AbsorbHit(float amount, HpBar& bar);
    /// Throws it out of its owner's hands as a loose body, unless that has happened already.
    void Drop(Vec3 forward, Vec3 spinAxis = kForward);

    float armor = 0.0f;
    float curArmor = 0.0f;
    float distance = 0.0f;    ///< Its range.
    float delay = 0.0f;       ///< Seconds that its owner leaves between shots.
    Vec2 dmg{1.0f, 2.0f};     ///< The least and the most that one shot does.
    float spread = 0.0f;      ///< Degrees to either side.
    float reloadTime = 1.0f;  ///< Seconds.
    int maxBulletsMagazine = 1;
    int bulletsInMagazine = 0;
    bool reloading = false;
    bool dropped = false;
    Ref<ParticleSystem> fx;
    Ref<Target> owner;

private:
    void OnStart() override;

    Shell& LoadShell();
    void FireAlongBarrel(bool scatter, bool ally);
    void Launch(Shell& shell, bool ally);
    float DrawDamage() const;
    Task Reload();
    Task HitAfterDelay(CancelToken token, Ref<PlayerMovement> pl);
};

}  // namespace tolvane
