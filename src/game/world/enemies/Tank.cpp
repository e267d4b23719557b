/*
 * Handles the tank's placing, the start and end of its fights, its damage and its death.
 * BattleMode is the switch: it clears what is running before it sets a path to the target or home.
 * GameOver goes through it too and later cuts the drive short, while Die stops everything and
 * leaves a wreck.
 */
#include "game/world/enemies/Tank.h"

#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/battle/GameLogic.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/TankDie.h"

namespace tolvane {
namespace {

const RegisterComponents<Tank, TankPart> registered;

constexpr float kPlacingReach = 10.0f;
constexpr float kPlacingHeight = 0.2f;
constexpr float kWakingRanges = 3.5f;  ///< A player further off than this many `distance`s is left alone.
constexpr float kNearHome = 10.0f;
constexpr auto kRetreatTime = 1500ms;  ///< After the player's death.

}  // namespace

void Tank::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Required("bodyTr", bodyTr);
    fields.Required("topTr", topTr);
    fields.Required("gunTr", gunTr);
    fields.Required("shootTr", shootTr);
    fields.Required("dieEffect", dieEffect);
    fields.Required("tankSize", tankSize);
    fields.Required("topSpeed", topSpeed);
    fields.Required("moveSpeed", moveSpeed);
    fields.Required("rotateSpeed", rotateSpeed);
    fields.Required("distance", distance);
    fields.Required("myColliders", myColliders);
    fields.Required("touchDmg", touchDmg);
    fields.Required("leftTrack", leftTrack);
    fields.Required("rightTrack", rightTrack);
    fields.Required("hpBar", hpBar);
    fields.Required("myAbilities", myAbilities);
    fields.Required("selectObj", selectObj);
    fields.Required("navObstacle", navObstacle);
    fields.Required("audioVenicle", audioVenicle);
}

void Tank::OnStart() {
    _abilityTimers.assign(myAbilities.size(), 0.0f);
    Target::OnStart();
    hp = maxHp;

    mask = NavMesh::Area("Tank");
    _startPos = transform->Position();
    // Its post moves to tank ground within 10 units, and the tank is set 0.2 above that. If none
    // is found, both keep the position it was placed at.
    if (const std::optional<Vec3> ground = NavMesh::Sample(_startPos, kPlacingReach, mask)) {
        _startPos = *ground;
        transform->SetPosition(*ground + kUp * kPlacingHeight);
    }

    GameLogic::init->e_gameOver.Subscribe(this, &Tank::GameOver);
    for (const AbilityAsset& ability : myAbilities) {
        ability->UpdateAbility();
    }
    Sel(false);
}

void Tank::BattleMode(bool on) {
    if (hp <= 0.0f) {
        return;
    }
    const Vec3 position = transform->Position();
    if (on) {
        targetNpc = GameLogic::init->GetClosestAlly(position, distance, 0.0f);
        // With no ally chosen, a player beyond 3.5 times `distance` is ignored: at 20 that is 70.
        // Returning here leaves inBattle and whatever is running as they were.
        if (!targetNpc && Distance(position, QuarryPosition(nullptr)) > kWakingRanges * distance) {
            return;
        }
    }

    // What ran before ends first, or an earlier path would compete with the new one.
    StopSound();
    StopRoutines();
    _useAbility = false;
    inBattle = on;
    if (on) {
        CalculatePath(QuarryPosition(targetNpc));
        AbilityTimer();
    } else if (Distance(position, _startPos) > kNearHome) {
        // Within 10 units of its post it simply stays where it stands.
        CalculatePath(_startPos);
    }
}

void Tank::GameOver(DamageSource /*source*/) {
    if (hp <= 0.0f) {
        return;
    }
    _tw.Kill();
    BattleMode(false);
    // Follows BattleMode(false), which may have started a drive home; after 1.5 s the tank stops
    // wherever it has got to.
    DelayCorKill();
}

Routine Tank::DelayCorKill() {
    co_await Wait(kRetreatTime);
    StopSound();
    StopRoutines();
}

void Tank::Sel(bool v) {
    selectObj->SetActive(v);
}

// Answers true only for the hit that kills. Further hits on the wreck return at once, so Die does
// not run again.
bool Tank::GetDmg(float amount, Vec3 /*fromPos*/) {
    if (hp <= 0.0f) {
        return false;
    }
    hp -= amount;
    if (hp > 0.0f) {
        hpBar->UpdateHp(hp / maxHp, true, false);
        return false;
    }
    Die();
    return true;
}

void Tank::Die() {
    _tw.Kill();
    StopSound();
    StopRoutines();
    entity->Get<BoxCollider>()->SetEnabled(false);
    // The wreck gives up its box collider but now stands as an obstacle to navigation.
    navObstacle->SetEnabled(true);
    GameLogic::init->KillEnemy(enemyInfo);
    dieEffect->ActivateDie();
    hpBar->Hide();
}

void Tank::KeepPlaying(Asset<AudioClip> sound) {
    AudioSource& source = *audioVenicle->aS;
    source.SetClip(sound);
    source.loop = true;
    // A source that is already playing is not started over, so the same sound can be asked for
    // repeatedly without a stutter.
    if (!source.IsPlaying()) {
        source.Play();
    }
}

void Tank::StopSound() {
    audioVenicle->aS->Stop();
}

}  // namespace tolvane
