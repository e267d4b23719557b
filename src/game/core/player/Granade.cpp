/*
 * Carries a thrown grenade from the hand to its blast. A throw calls Launch for the flight and
 * Activate for owner and power; the first contact after that starts the braking and, for three
 * kinds, a fuse: a task that waits, applies the explosion and releases the grenade to the pool.
 * The flags armed and active let this happen once per throw, until Reset clears them. Power is
 * computed from the catalogue's data, which OnLoad has to find first.
 */
#include "game/core/player/Granade.h"

#include "engine/audio/Audio.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/Collider.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<Granade> registered;

using Kind = WeaponDataSO::GrandeType;

constexpr int kStrongestSpin = 5;
constexpr float kGroundReach = 0.5f;

constexpr float kSmallestScorch = 1.0f;
constexpr float kLargestScorch = 4.0f;
constexpr float kScorchOnOpenGround = 1.5f;  ///< Times its size on anything else.

constexpr float kShockWaveHeight = 0.5f;

constexpr float kCloudHeight = 1.5f;
constexpr float kCloudThickness = 2.0f;
constexpr int kPoisonTicks = 20;
// Ticks count from 0, so the cloud starts to fade on the fifteenth, 7.5 seconds in; the last five,
// over 2.5 seconds, still do damage.
constexpr int kCloudFadeTick = 14;
constexpr auto kPoisonPeriod = 500ms;

}  // namespace

void Granade::Describe(Fields& fields) {
    fields.Required("grandeID", grandeID);
    fields.Optional("rB", rB);
    fields.Optional("layerMask", layerMask);
    fields.Optional("throwSound", throwSound);
    fields.Optional("landSound", landSound);
}

void Granade::Launch(Ref<Entity> thrower, Vec3 from, Vec3 velocity) {
    transform->SetPosition(from);
    rB->PassThrough(thrower);
    rB->SetVelocity(velocity * GameData::init->settings->velocityGranadeModifier);
    rB->AddTorque(kRight * static_cast<float>(Random().Range(-kStrongestSpin, kStrongestSpin)));
    Audio::PlayAt(throwSound, from);
}

void Granade::Activate(Ref<IExp> owner, float distMultiply, float dmgMultiplyer) {
    ow = owner;
    armed = true;
    SetPower(distMultiply, dmgMultiplyer);
    rB->WakeUp();
}

// Leaves the grenade unarmed, so contacts are ignored, and gives it the plain catalogue values,
// which the throwing code scales itself when it sizes the mark.
void Granade::ActivateInHand() {
    SetPower(1.0f, 1.0f);
}

void Granade::Reset() {
    active = false;
    armed = false;
    // A braking tween left from the last throw would go on setting the velocity of the next one.
    _tw.Kill();
    entity->SetActive(true);
    rB->WakeUp();
}

void Granade::DeactivateExplosion() {
    entity->Get<Collider>()->Remove();
    rB->Remove();
    Remove();
}

void Granade::OnLoad() {
    const WeaponSO* item = GameData::init->items->GetItemByID<WeaponSO>(grandeID);
    if (!item) {
        throw std::invalid_argument(Concat("the catalogue has no grenade ", grandeID));
    }
    dataSO = &item->dataSO;
}

void Granade::OnCollisionEnter(const Collision& collision) {
    if (active || !armed) {
        return;
    }
    active = true;
    Audio::PlayAt(landSound, collision.point);
    Brake();
    switch (dataSO->myType) {
        case Kind::dmg: BlastFuse(); break;
        case Kind::shock: ShockFuse(); break;
        case Kind::poison: PoisonFuse(); break;
        default:  // The other kinds have no fuse, and lie where they land.
            break;
    }
}

// Starts from the catalogue's base values each time, so that repeated calls on a pooled grenade
// don't compound the multipliers.
void Granade::SetPower(float distMultiply, float dmgMultiplyer) {
    distance = dataSO->baseDistance * distMultiply;
    dmgSoldiers = dataSO->baseDmgSoldiers * dmgMultiplyer;
    dmgVenicles = dataSO->baseDmgVenicles * dmgMultiplyer;
}

void Granade::Brake() {
    // This delay comes from the common settings, while the fuse uses the weapon's own, so the two
    // need not end together.
    const Seconds duration(GameData::init->settings->explosionDelay);
    _tw = TweenValue(this, rB->Velocity(), kZero, duration, [this](Vec3 now) { rB->SetVelocity(now); });
    _tw.OnComplete([this] {
        // One that struck a wall or a helmet drops, where sleep would leave it hanging in the air.
        if (FindGround()) {
            rB->Sleep();
        }
    });
}

Task Granade::BlastFuse() {
    co_await Wait(FuseTime());
    Pool::instance->InstantiateFx(Explosion::kBlast, transform->Position());
    Explode();
    Pool::instance->Release(this);
    LeaveScorch();
}

Task Granade::ShockFuse() {
    co_await Wait(FuseTime());
    // The empty callback means that a shock wave credits no experience.
    GameLogic::init->DoExplosion({}, transform->Position(), *this);
    const Vec3 center = transform->Position() + kUp * kShockWaveHeight;
    Pool::instance->InstantiateFx(Explosion::kShockWave, center)->transform->SetLocalScale(kOne * distance);
    Pool::instance->Release(this);
}

Task Granade::PoisonFuse() {
    co_await Wait(FuseTime());
    const Ref<Explosion> cloud =
        Pool::instance->InstantiateFx(Explosion::kPoisonCloud, transform->Position() + kUp * kCloudHeight);
    cloud->transform->SetLocalScale({distance, kCloudThickness, distance});
    for (int tick = 0; tick < kPoisonTicks; ++tick) {
        co_await Wait(kPoisonPeriod);
        Explode();
        if (tick == kCloudFadeTick) {
            cloud->FadeOutFx();
        }
    }
    Pool::instance->Release(this);
    Pool::instance->ReleaseFX(cloud, Explosion::kPoisonCloud);
}

std::chrono::milliseconds Granade::FuseTime() const {
    return std::chrono::milliseconds(dataSO->exlosionDelay);
}

void Granade::Explode() {
    const auto credit = [this](int experience) {
        // The thrower may be gone by the time the fuse or a poison tick gets here.
        if (ow) {
            ow->AddExp(experience);
        }
    };
    GameLogic::init->DoExplosion(credit, transform->Position(), *this);
}

void Granade::LeaveScorch() const {
    const std::optional<CastHit> ground = FindGround();
    if (!ground) {
        return;
    }
    const Ref<Explosion> mark = Pool::instance->InstantiateFx(Explosion::kScorch, ground->point);
    // Parented, so the mark moves along with what it lies on.
    mark->transform->SetParent(ground->collider->transform);
    const float spread = ground->collider->entity->Get<NavSurface>() ? kScorchOnOpenGround : 1.0f;
    // A radius of 3 gives a size of 3 on open ground, (3 - 1) * 1.5, and 2 elsewhere; a radius of
    // 5 would give 6 on open ground and is held at 4.
    mark->dP->size = kOne * std::clamp((distance - 1.0f) * spread, kSmallestScorch, kLargestScorch);
}

std::optional<CastHit> Granade::FindGround() const {
    return Physics::Raycast({transform->Position(), kDown}, kGroundReach, layerMask);
}

}  // namespace tolvane
