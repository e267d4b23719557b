/*
 * Fades in a warning on the ground, waits and then strikes whoever its trigger has gathered.
 * Activate stores the ability, sizes the decal and starts StrikeLater, which takes the zone
 * through warning, impact, damage and fade out. Arm enables the collider once the fade in is
 * complete, and the trigger callbacks then keep `_pl` and `_npcs` up to date. The end of the fade
 * out gives the zone back to the Pool.
 */
#include "game/world/zones/DangerZone.h"

#include "game/core/battle/Explosion.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/world/allies/NPC.h"

namespace tolvane {
namespace {

const RegisterComponents<DangerZone> registered;

constexpr auto kFadeInTime = 350ms;
constexpr auto kFadeOutTime = 1200ms;

/// A little more than 2, so that a soldier whose toes are on the rim is spared.
constexpr float kSizePerRadius = 2.2f;
constexpr float kStripTriggerLift = 0.5f;

// A strip's arrows keep their shape whatever its size.
constexpr float kArrowUv = 0.23f;
constexpr float kArrowAspect = 1.5f;

constexpr float kFacingDown = 90.0f;
constexpr Vec3 kStripAngles{kFacingDown, 0.0f, -90.0f};  ///< A strip reaches along its -x.

}  // namespace

void DangerZone::Describe(Fields& fields) {
    fields.Required("zoneID", zoneID);
    fields.Optional("decalProjector", decalProjector);
    fields.Optional("col", col);
    fields.Optional("strikeFx", strikeFx);
    fields.Optional("circle", circle);
    fields.Optional("_startFade", _startFade);
}

void DangerZone::OnCreate() {
    if (decalProjector) {
        // Taken here because Resize later overwrites the decal's size.
        designedLength = decalProjector->size.x;
    }
}

void DangerZone::Reset() {
    if (!col) {
        Log::Error("Col == NULL");
        return;
    }
    if (!decalProjector) {
        Log::Error("decalProjector == NULL");
        return;
    }
    _ability = {};
    decalProjector->fadeFactor = 0.0f;
    col->SetEnabled(false);
    transform->SetParent(nullptr);  // The last taker may have carried it about.
    entity->SetActive(true);
}

void DangerZone::Activate(AbilityAsset a) {
    // Reset leaves these two alone, so without clearing them the strike could hurt those recorded
    // in the last use.
    _pl = nullptr;
    _npcs.clear();
    _ability = a;
    Resize(*a);
    StrikeLater();
}

void DangerZone::Resize(const Ability& ability) {
    _mainSize = ability._size;
    decalProjector->size = _mainSize;
    // A strip 10 long gets a pivot of -5 on x, so its transform marks the end where it starts. Arm
    // centres the collider to match.
    decalProjector->pivot = circle ? kZero : kRight * (-_mainSize.x / 2.0f);
    if (!circle) {
        // A strip of 6 by 2 gets 6 / 1.5 * 0.23 / 2 = 0.46 along x. Twice the length doubles that,
        // so the arrows repeat instead of stretching.
        decalProjector->uvScale = {_mainSize.x / kArrowAspect * kArrowUv / _mainSize.y, kArrowUv};
    }
}

void DangerZone::LayAlong(Vec3 start, Vec3 heading) {
    // The right-hand rotation acts first: it lays the strip flat, and the other turns it to the
    // heading. The heading needs a horizontal part to give a direction.
    transform->SetPose(start, Quat::LookRotation(heading.Flat()) * Quat::Euler(kStripAngles));
}

Routine DangerZone::StrikeLater() {
    Show();
    // The delay counts from the start of the fade in, so it has to outlast kFadeInTime for the
    // trigger to gather anyone before the strike.
    co_await Wait(Seconds(_ability->_explosionDelay));
    ShowImpact();
    HurtThoseInside();
    Hide();
}

void DangerZone::ShowImpact() const {
    const Vec3 position = transform->Position();
    // A negative ID means no effect, while 0 is a usable one.
    if (_ability->explosionID >= 0) {
        Pool::instance->InstantiateFx(_ability->explosionID, position);
    }
    if (_ability->decalID >= 0) {
        const Ref<Explosion> scorch = Pool::instance->InstantiateFx(_ability->decalID, position);
        scorch->transform->SetEulerAngles({kFacingDown, 0.0f, Random().Value() * 360.0f});
        scorch->dP->size = decalProjector->size;
    }
    if (strikeFx) {
        // A warning 6 long on a template designed at 3 plays the effect at twice its size.
        strikeFx->transform->SetLocalScale(kOne * (_mainSize.x / designedLength));
        strikeFx->Play();
    }
}

void DangerZone::HurtThoseInside() const {
    if (_pl) {
        _pl->playerMovement->GetHit(_ability->DrawDamage(), DamageSource::dangerZone);
    }
    // Walks a copy, so that an NPC who leaves `_npcs` while being hurt does not disturb the loop.
    for (const Ref<NPC> npc : List<Ref<NPC>>(_npcs)) {
        if (npc) {
            npc->GetDmg(_ability->DrawDamage(), transform->Position());
        }
    }
}

void DangerZone::Show() {
    decalProjector->fadeFactor = 0.0f;
    FadeTo(_startFade, kFadeInTime).OnComplete([this] { Arm(); });
}

void DangerZone::Hide() {
    FadeTo(0.0f, kFadeOutTime).OnComplete([this] { Pool::instance->ReleaseZone(this, zoneID); });
}

Tween DangerZone::FadeTo(float opacity, Seconds duration) {
    fade.Kill();  // So that hiding it twice gives it back once.
    // Starts from the current opacity, so a Hide that cuts into the fade in causes no jump.
    fade = TweenValue(this, decalProjector->fadeFactor, opacity, duration,
                      [this](float value) { decalProjector->fadeFactor = value; });
    return fade;
}

void DangerZone::Arm() {
    if (circle) {
        col->SetRadius(_mainSize.y / kSizePerRadius);
    } else {
        col->SetHeight(_mainSize.x);
        col->SetRadius(_mainSize.y / 2.0f);
        // The strip faces down, so its local -z points up and this raises the trigger.
        col->SetCenter({-_mainSize.x / 2.0f, 0.0f, -kStripTriggerLift});
    }
    col->SetEnabled(true);
}

void DangerZone::OnTriggerEnter(Collider& other) {
    if (const Ref<Player> player = other.entity->Get<Player>()) {
        _pl = player;
    } else if (const Ref<NPC> npc = other.entity->Get<NPC>()) {
        _npcs.push_back(npc);
    }
}

void DangerZone::OnTriggerExit(Collider& other) {
    if (other.entity->Get<Player>()) {
        _pl = nullptr;
    } else if (const Ref<NPC> npc = other.entity->Get<NPC>()) {
        _npcs.Remove(npc);
    }
}

}  // namespace tolvane
