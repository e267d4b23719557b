/*
 * Keeps the fighter's health and turns experience, coins and skills into changes on him, his
 * throwing, his movement and the battle. OnStart sets health and armor from the equipment before
 * it starts the target search, movement and regeneration. The movement component takes damage off
 * the same hp that Heal raises here, and Recover and Regenerate rely on Heal to refuse the dead.
 */
#include "game/core/player/Player.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/data/GameData.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<Player> registered;

using SkillType = SkillSO::SkillType;

constexpr float kLevelUpHeight = 1.3f;

constexpr float kHighestMultiplier = 2.0f;
constexpr float kRegenShare = 0.1f;  ///< Of the skill's power, in full health a second.
constexpr float kFirstFortification = 1.05f;
constexpr float kCoinDelaySeconds = 0.5f;

constexpr auto kHealPeriod = 1000ms;
constexpr int kRecoverySteps = 5;
constexpr float kRecoveryShare = 0.1f;  ///< Of full health, each step.

constexpr auto kReviveDelay = 500ms;
constexpr auto kGraceTime = 1000ms;

void Raise(float& multiplier, float by) {
    // From 1.95, a rise of 0.1 gives 2.0, and further ones change nothing.
    multiplier = std::min(multiplier + by, kHighestMultiplier);
}

}  // namespace

void Player::Describe(Fields& fields) {
    fields.Optional("healing", healing);
    fields.Optional("healSound", healSound);
    fields.Optional("reviveSound", reviveSound);
}

Vec3 Player::offsetMove() const {
    return playerMovement->inputMove;
}

void Player::AddExp(int amount) {
    expirienceCollected = static_cast<std::uint16_t>(expirienceCollected + amount);
    GameData& game = *GameData::init;
    PlayerData& record = game.playerData;
    record.playerExp = SaturatingAdd(record.playerExp, amount);
    // One award can bring several levels. If the next two need 100 and 150, 260 points pass both
    // and leave 10; each cost is taken off before the level rises, because the cost depends on the
    // level.
    while (record.playerExp >= game.ReqExp(record.playerLevel)) {
        record.playerExp -= game.ReqExp(record.playerLevel);
        record.playerLevel = SaturatingAdd(record.playerLevel, 1);
        record.playerPoints = SaturatingAdd(record.playerPoints, 1);
        const Vec3 chest = transform->Position() + kUp * kLevelUpHeight;
        Pool::instance->InstantiateFx(Explosion::kLevelUp, chest)->transform->SetParent(transform);
    }
}

void Player::AddMoney(std::uint16_t count) {
    moneyCollected = static_cast<std::uint16_t>(moneyCollected + count);
}

void Player::AddSkill(const SkillSO& skillSO) {
    // Applied before it is listed, since a fortification skill counts the earlier ones of its type
    // in mySkills.
    ApplySkill(skillSO);
    if (!skillSO.consumable) {
        mySkills.push_back(&skillSO);
    }
}

Task Player::Ressurect() {
    ++ressurectCount;
    // The collider stays off through both waits, 1.5 seconds in all.
    myCollider->SetEnabled(false);
    co_await Wait(kReviveDelay);

    GUI::inst->Ressurect();
    playerMovement->_activated = true;
    hp = maxHp;
    playerMovement->StandUp();
    playerMovement->ShowHealth();
    ShowHealing(reviveSound);
    co_await Wait(kGraceTime);

    // The search for targets runs only while he lives, so it is started again here, after hp has
    // been restored.
    playerAttack->ActivateAttack(DestroyToken());
    GameLogic::init->ReloadEnemyes();
    myCollider->SetEnabled(true);
}

void Player::OnCreate() {
    playerMovement = entity->Get<PlayerMovement>();
    playerAttack = entity->Get<PlayerAttack>();
    myCollider = entity->Get<Collider>();
}

void Player::OnStart() {
    const ItemsData& equipment = *GameData::init->items;
    maxHp = GameData::init->settings->maxHp + equipment.playerHP;
    hp = maxHp;
    playerMovement->armor *= PercentBonus(equipment.playerArmor);
    playerAttack->ActivateAttack(DestroyToken());
    playerMovement->ActivateMove();
    Regenerate();
}

void Player::ApplySkill(const SkillSO& skillSO) {
    const float power = GameData::init->settings->levelSkillPower;
    switch (skillSO.myType) {
        case SkillType::Armor: Raise(playerMovement->armor, power); break;
        case SkillType::Dmg: Raise(playerAttack->dmgMultiplyer, power); break;
        case SkillType::Distance: Raise(playerAttack->explosionDistMultiplayer, power); break;
        case SkillType::Hp:
            // Both grow by the same factor, so his share of health stays: with a power of 0.1, 80
            // of 100 becomes 88 of 110.
            maxHp *= 1.0f + power;
            hp *= 1.0f + power;
            break;
        case SkillType::MoveSpeed: playerMovement->Hasten(1.0f + power); break;
        case SkillType::RecoveryHP: Recover(); break;
        case SkillType::Money:
            GameLogic::init->SpawnItems([this](int worth) { AddMoney(static_cast<std::uint16_t>(worth)); },
                                        kCoinDelaySeconds, transform, true);
            break;
        // Fixed by the full health of this moment: with a power of 0.1 and 100 points it adds 1
        // point a second, and a later rise of maxHp leaves it as it is.
        case SkillType::RegenHP: regenPower += power * kRegenShare * maxHp; break;
        case SkillType::Fortifications: {
            const auto earlier = std::ranges::count(mySkills, SkillType::Fortifications, &SkillSO::myType);
            // With a power of 0.1 the first such skill passes 1.05 and the second 1.15. Consumable
            // ones are never listed, so they don't count.
            GameLogic::init->UpdateAllDefs(kFirstFortification + power * static_cast<float>(earlier));
            break;
        }
    }
}

bool Player::Heal(float amount) {
    if (!IsAlive() || hp >= maxHp) {
        return false;
    }
    hp = std::min(hp + amount, maxHp);
    return true;
}

void Player::ShowHealing(Asset<AudioClip> sound) const {
    if (healing) {
        healing->Play();
    }
    Audio::Play(sound);
}

Task Player::Recover() {
    for (int step = 0; step < kRecoverySteps; ++step) {
        co_await Wait(kHealPeriod);
        // Adds up to half of full health over five seconds. A step that heals nothing shows and
        // sounds nothing.
        if (Heal(maxHp * kRecoveryShare)) {
            playerMovement->ShowHealth();
            ShowHealing(healSound);
        }
    }
}

// Runs on through death and full health, where Heal does nothing; regenPower is zero until a skill
// raises it.
Task Player::Regenerate() {
    while (true) {
        co_await Wait(kHealPeriod);
        Heal(regenPower);
    }
}

}  // namespace tolvane
