#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/navigation/NavAgent.h"
#include "game/Game.h"
#include "game/core/battle/IExp.h"

namespace tolvane {

class Defensive;
class HpBar;

/// A soldier who throws grenades and uses covers as the player's fighter does, but whom the game steers: an
/// ally, or the opponent of a versus battle.
class Grenadier : public Component, public IExp {
public:
    void Describe(Fields& fields) override;

    bool IsAlive() const { return hp > 0.0f; }

    float maxHp = 100.0f;
    float hp = 0.0f;
    Ref<NavAgent> agent;
    Ref<Animator> anim;
    Ref<HpBar> hpBar;

protected:
    struct Lob {
        int grandeID = 0;
        float elevation = 0.0f;  ///< Degrees.
        float radiusFactor = 1.0f;
        float damageFactor = 1.0f;
    };

    void ThrowAt(Vec3 point, const Lob& lob);
    /// False for a cover that is gone, or that has collapsed under the hits meant for someone else.
    static bool Shelters(Ref<Defensive> cover);
    /// Lets the cover take a hit, and answers whether that broke it.
    bool HitCover(Defensive& cover, float amount);
    /// Jerks him as a hit in the open lands.
    void Flinch();
    /// Takes a hit in the open, and answers whether it killed.
    bool Wound(float amount);
    void Crouch(bool value);

    float DistanceTo(Vec3 point) const { return Distance(transform->Position(), point); }
    /// His speed as a share of the full one.
    float Pace() const;
    void Halt() { agent->SetDestination(transform->Position()); }

private:
    Ref<Transform> trowPos;  ///< Where a grenade leaves his hand.
    Asset<AudioClip> hitSound;
    Asset<AudioClip> deathSound;
};

}  // namespace tolvane
