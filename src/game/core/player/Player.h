#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/IExp.h"
#include "game/core/battle/ITarget.h"

namespace tolvane {

class PlayerAttack;
class PlayerMovement;
struct SkillSO;

/// The player's fighter: his health, and what he has earned and learnt in this battle.
class Player final : public Component, public IExp, public ITarget {
public:
    using DamageSource = tolvane::DamageSource;

    /// The factor that equipment of so many percent gives.
    static float PercentBonus(int percent) { return 1.0f + static_cast<float>(percent) / 100.0f; }

    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return transform; }
    float radius() const override { return 1.0f; }
    float weight() const override { return 2.0f; }
    Vec3 offsetMove() const override;
    void ActivateTarget() override {}
    void DeactivateTarget() override {}

    /// Also goes to the player's record, which levels up; it is stored with the next save.
    void AddExp(int amount) override;
    void AddMoney(std::uint16_t count);
    void AddSkill(const SkillSO& skillSO);
    Task Ressurect();

    bool IsAlive() const override { return hp > 0.0f; }
    /// From 0 to 1.
    float Health() const { return Clamp01(hp / maxHp); }

    float hp = 0.0f;
    float maxHp = 0.0f;
    Ref<PlayerMovement> playerMovement;
    Ref<PlayerAttack> playerAttack;
    Ref<Collider> myCollider;
    float regenPower = 0.0f;  ///< Hit points a second.
    int ressurectCount = 0;
    std::uint16_t expirienceCollected = 0;
    std::uint16_t moneyCollected = 0;
    List<const SkillSO*> mySkills;  ///< Those that last, in the order they were picked.

private:
    void OnCreate() override;
    void OnStart() override;

    void ApplySkill(const SkillSO& skillSO);
    /// Answers whether it did any good. Nothing heals the dead.
    bool Heal(float amount);
    void ShowHealing(Asset<AudioClip> sound) const;
    Task Recover();
    Task Regenerate();

    Ref<ParticleSystem> healing;
    Asset<AudioClip> healSound;
    Asset<AudioClip> reviveSound;
};

}  // namespace tolvane
