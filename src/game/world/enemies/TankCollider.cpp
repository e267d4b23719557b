/*
 * Hurts and throws aside whoever the hull's trigger meets. Player and ally share ThrowClear, which
 * picks a landing and turns the victim to face the hull, but differ in how they are knocked down.
 * The player is also remembered in _player, so that OnTriggerStay can go on hurting him while he
 * is inside.
 */
#include "game/world/enemies/TankCollider.h"

#include "engine/navigation/NavMesh.h"
#include "game/core/battle/Defensive.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/Tank.h"

namespace tolvane {
namespace {

const RegisterComponents<TankCollider> registered;

constexpr float kPlayerThrow = 2.0f;
constexpr float kAllyThrow = 3.0f;
constexpr std::array kSidesteps{0.0f, 2.0f, -2.0f, 4.0f, -4.0f, 6.0f, -6.0f};
constexpr float kClearOfHull = 1.5f;
constexpr int kPlayerDownMs = 2000;
constexpr auto kAllyDownTime = 500ms;

constexpr Animator::Key kDie = "Die";
constexpr int kOnHisFeet = 0;
constexpr int kKnockedDown = 1;

}  // namespace

void TankCollider::Describe(Fields& fields) {
    fields.Required("col", col);
    fields.Required("myTank", myTank);
}

void TankCollider::OnTriggerEnter(Collider& other) {
    _player = nullptr;
    if (const Ref<Player> player = other.entity->Get<Player>(); player && player->IsAlive()) {
        RunOver(*player);
    } else if (const Ref<NPC> npc = other.entity->Get<NPC>(); npc && npc->IsAlive()) {
        RunOver(*npc);
    }
}

void TankCollider::OnTriggerStay(Collider& other) {
    // The match on the entity keeps others inside the trigger from passing their contact on to
    // him.
    if (_player && other.entity == _player->entity) {
        _player->playerMovement->GetHit(myTank->touchDmg, DamageSource::runOver);
    }
}

void TankCollider::RunOver(Player& player) {
    PlayerMovement& movement = *player.playerMovement;
    if (const Ref<Defensive> cover = movement.defensive) {
        // The cover takes the blow for him: it is hit for all the hp it has, and he is put out of
        // it before he is thrown.
        cover->GetHit(cover->hp);
        movement.InDef(false, nullptr);
    } else {
        movement.GetHit(myTank->touchDmg, DamageSource::runOver);
    }
    ThrowClear(*player.transform, kPlayerThrow);
    // The hit above may have killed him, and only a living player is knocked down.
    if (player.IsAlive()) {
        movement.PlayerTakeDown(kPlayerDownMs);
    }
    _player = &player;
}

void TankCollider::RunOver(NPC& npc) {
    const Vec3 contact = ThrowClear(*npc.transform, kAllyThrow);
    // The throw moved only the transform, so the agent is set down at the same spot to carry on
    // from there.
    npc.agent->Warp(npc.transform->Position());
    npc.anim->SetInt(kDie, kKnockedDown);
    npc.GetDmg(myTank->touchDmg, contact);
    if (npc.IsAlive()) {
        StandUp(&npc);
    }
}

Vec3 TankCollider::ThrowClear(Transform& victim, float distance) const {
    const Vec3 position = victim.Position();
    const Vec3 contact = col->ClosestPoint(position);
    victim.SetPosition(FindLanding(position, (position - contact).Flat().Normalized(), distance));
    const Vec3 level = contact.WithY(victim.Position().y);
    victim.LookAt(level);
    return level;
}

Vec3 TankCollider::FindLanding(Vec3 from, Vec3 away, float distance) const {
    // With a river or a wall at his back he lands to one side. Pinned there, he would be crushed at once.
    for (const float aside : kSidesteps) {
        // Straight back first, then 2 to one side, 2 to the other, and so on out to 6. A spot
        // counts only if it is drivable and at least 1.5 from the hull on the level. If none does,
        // he stays where he was.
        const auto spot = NavMesh::Sample(from + away * distance + Cross(kUp, away) * aside, distance);
        if (spot && (*spot - col->ClosestPoint(*spot)).Flat().Length() >= kClearOfHull) {
            return *spot;
        }
    }
    return from;
}

Task TankCollider::StandUp(Ref<NPC> npc) {
    co_await Wait(kAllyDownTime);
    // He may have died or been destroyed during the wait, hence the Ref and the second look. A
    // dead ally stays down.
    if (npc && npc->IsAlive()) {
        npc->anim->SetInt(kDie, kOnHisFeet);
    }
}

}  // namespace tolvane
