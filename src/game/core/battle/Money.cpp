/*
 * Throws coins about a point, waits until the collector is near, and flies them to him. Scatter
 * takes each coin from the Pool, starts its hop and calls LoadData, which starts CheckDistance;
 * that leads to Collect, which pays the player and gives the coin back.
 */
#include "game/core/battle/Money.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"

namespace tolvane {
namespace {

const RegisterComponents<Money> registered;

constexpr float kGroundReach = 10.0f;
constexpr int kTurnEnd = 365;  ///< Degrees.
constexpr float kScatterRadius = 3.0f;
constexpr float kRestHeight = 0.2f;
constexpr float kHopHeight = 1.0f;
constexpr auto kHopTime = 0.3s;

constexpr auto kSettleTime = 500ms;
constexpr auto kCheckPeriod = 100ms;
constexpr float kArrived = 0.1f;

}  // namespace

void Money::Scatter(Vec3 point, int coins, int worth, Ref<Transform> collector) {
    const auto ground = Physics::Raycast({point + kUp, kDown}, kGroundReach, LayerMask::Of("Ground"));
    for (int made = 0; ground && made < coins; ++made) {
        const Ref<Money> coin = Pool::instance->InstantiateMoney();
        coin->count = worth;
        // A reused coin is still inactive here, since its Reset does not activate it; it gets its
        // place before LoadData shows it.
        coin->HopFrom(ground->point);
        coin->LoadData(collector);
    }
}

void Money::Describe(Fields& fields) {
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("sound", sound);
}

void Money::LoadData(Ref<Transform> plTr) {
    entity->SetActive(true);
    // Has to come before CheckDistance, because it stops the coin's routines.
    Reset();
    pl = plTr;
    CheckDistance();
}

void Money::Reset() {
    StopRoutines();
    grabbed = false;
    activateCollect = false;
}

void Money::OnStart() {
    // For a coin from Scatter this only starts the wait over, as Reset ends the earlier routine.
    LoadData(GameLogic::init->player->transform);
}

void Money::HopFrom(Vec3 start) {
    transform->SetPose(start, Quat::AngleAxis(static_cast<float>(Random().Range(0, kTurnEnd)), kUp));
    const Vec3 landing = start + Random().InsideUnitSphere().Flat() * kScatterRadius + kUp * kRestHeight;
    // The midpoint raised by 1: from a start at height 0 the coin lands at 0.2 and peaks at 1.1.
    const Vec3 peak = (start + landing) / 2 + kUp * kHopHeight;
    Animate(transform).Follow(Path({start, peak, landing}, PathType::CatmullRom), kHopTime);
}

Routine Money::CheckDistance() {
    // With the first period added, the first check comes after 0.6 seconds, when the hop of 0.3 is
    // over.
    co_await Wait(kSettleTime);
    do {
        co_await Wait(kCheckPeriod);
        if (activateCollect) {
            // Someone else has set activateCollect, so this routine does not start Collect.
            co_return;
        }
    } while (pl && DistanceToPlayer() > GameData::init->settings->collectDistance);
    activateCollect = true;
    Collect();
}

Routine Money::Collect() {
    while (pl && !grabbed) {
        transform->SetPosition(
            MoveTowards(transform->Position(), pl->Position(), moveSpeed * Clock::Delta()));
        if (DistanceToPlayer() < kArrived) {
            GameLogic::init->player->AddMoney(static_cast<std::uint16_t>(count));
            Audio::Play(sound);
            Pool::instance->ReleaseMoney(this);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace tolvane
