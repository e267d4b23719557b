/*
 * Builds a row of markers, one for each zone, and slides the strip in and out. The id that
 * ActiveZone and FinishZone take is the zone's place in the list given to LoadInfo, and an id
 * outside it touches no marker. One tween is shared by all markers, so at most one pulses.
 */
#include "game/ui/battle/ProgressUI.h"

#include "engine/widgets/images/ImageEffects.h"
#include "game/ui/battle/Presentation.h"
#include "game/world/zones/EnemyZone.h"

namespace tolvane {
namespace {

const RegisterComponents<ProgressUI> registered;

constexpr float kShownY = 40.0f;
constexpr float kHiddenY = 300.0f;
constexpr auto kSlideTime = 1s;

}  // namespace

void ProgressUI::Describe(Fields& fields) {
    fields.Required("rootTr", rootTr);
    fields.Required("zonesGraphic", zonesGraphic);
}

void ProgressUI::LoadInfo(const List<Ref<EnemyZone>>& enemyZones) {
    Animate(rootTr).AnchoredY(kShownY, kSlideTime);
    for (const Ref<Entity>& marker : std::exchange(spawnedObjs, {})) {
        marker->Destroy();
    }
    for (const Ref<EnemyZone>& zone : enemyZones) {
        // The kind of the zone picks the template, so zonesGraphic needs an entry for each kind in
        // use.
        spawnedObjs.push_back(zonesGraphic[static_cast<int>(zone->myZone)].Spawn(rootTr->transform));
    }
    rootTr->entity->SetActive(!spawnedObjs.empty());
    rootTr->RebuildLayout();
}

void ProgressUI::ActiveZone(int id) {
    _tw.Kill();
    if (spawnedObjs.HasIndex(id)) {
        _tw = Pulse(*this, *spawnedObjs[id]->transform);
    }
}

void ProgressUI::FinishZone(int id) {
    _tw.Kill();
    if (spawnedObjs.HasIndex(id)) {
        spawnedObjs[id]->Get<GreyOut>()->SetEnabled(false);
    }
}

void ProgressUI::HideProgress() {
    Animate(rootTr).AnchoredY(kHiddenY, kSlideTime);
}

}  // namespace tolvane
