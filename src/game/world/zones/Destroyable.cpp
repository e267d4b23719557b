/*
 * Keeps itself listed in GameLogic's allDestrs from its start until it is destroyed. Damage only
 * lowers `curHp`: reaching 0 breaks nothing here, so the caller has to follow up with Destroy,
 * which unblocks navigation, plays the sound and shatters the entity.
 */
#include "game/world/zones/Destroyable.h"

#include "engine/audio/Audio.h"
#include "engine/effects/Fracture.h"
#include "game/core/battle/GameLogic.h"

namespace tolvane {
namespace {

const RegisterComponents<Destroyable> registered;

}  // namespace

void Destroyable::Describe(Fields& fields) {
    fields.Optional("meshObstacle", meshObstacle);
    fields.Required("curHp", curHp);
    fields.Optional("sound", sound);
}

void Destroyable::OnStart() {
    active = true;
    if (GameLogic::init) {
        GameLogic::init->allDestrs.emplace_back(this);
    }
}

void Destroyable::Destroy(Vec3 /*pos*/) {
    if (meshObstacle) {
        meshObstacle->SetEnabled(false);
    }
    Audio::PlayAt(sound, transform->Position());
    Fracture::Shatter(entity);
    active = false;
}

void Destroyable::OnDestroy() {
    if (GameLogic::init) {
        GameLogic::init->allDestrs.Remove(Ref<IDestoyable>(this));
    }
}

}  // namespace tolvane
