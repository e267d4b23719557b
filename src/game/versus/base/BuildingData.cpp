/*
 * Turns a catalogue entry into an object that the base editor can show and move. Create spawns the
 * entry's model, dresses it if it is a unit, strips it to its looks, and only then adds the
 * BuildingData and its outline, since stripping would remove them too. The outline starts hidden
 * and in the blocked colour, so a caller can signal a taken spot just by enabling it.
 */
#include "game/versus/base/BuildingData.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/models/Model.h"
#include "game/core/battle/Defensive.h"
#include "game/ui/battle/HpBar.h"
#include "game/versus/battle/NPC_pvp.h"
#include "game/world/enemies/ModelCombiner.h"

namespace tolvane {
namespace {

constexpr auto kSlideTime = 0.5s;
constexpr float kOutlineWidth = 0.16f;

void Dress(const Entity& model, const UnitSO& unit) {
    if (const Ref<ModelCombiner> combiner = model.GetInChildren<ModelCombiner>()) {
        combiner->SetData(unit.modelPresset);
    }
    if (const Ref<NPC_pvp> npc = model.Get<NPC_pvp>()) {
        npc->unitData = &unit;
        npc->ActivateWeapon();
    }
}

template <class Part>
void RemoveChildrenWith(const Entity& model) {
    for (const Ref<Part>& part : model.GetAllInChildren<Part>(Hidden::Include)) {
        // The search can return the model itself, and destroying that would take the whole object
        // with it.
        if (part->entity != &model) {
            part->entity->SetActive(false);
            part->entity->Destroy();
        }
    }
}

/// Removal waits for the end of the frame, so each part is stopped before it can take its first step.
void StripToLooks(const Entity& model) {
    for (const auto& component : model.Components()) {
        if (!dynamic_cast<const Model*>(component.get())) {
            component->SetEnabled(false);
            component->Remove();
        }
    }
    RemoveChildrenWith<HpBar>(model);
    RemoveChildrenWith<ParticleSystem>(model);
    // The component was removed above but stays until the end of the frame, so it can still be
    // found here to hide its steps.
    if (const Ref<Defensive> cover = model.Get<Defensive>()) {
        cover->hpSteps->SetActive(false);
    }
}

}  // namespace

Ref<BuildingData> BuildingData::Create(const BuildingSO& entry, const SpawnPlace& place) {
    const Ref<Entity> model = entry.obj.Spawn(place);
    if (const auto* unit = dynamic_cast<const UnitSO*>(&entry)) {
        // Has to come before the stripping, which removes the NPC_pvp that arms the unit.
        Dress(*model, *unit);
    }
    StripToLooks(*model);

    const Ref<BuildingData> data = model->Add<BuildingData>();
    data->buildingSO = &entry;
    // Main buildings are told apart by id alone: theirs start at this one.
    data->mainBuilding = entry.id >= BuildingSO::kMainBuildingID;
    data->outline = model->Add<Outline>();
    data->outline->color = kBlockedColor;
    data->outline->width = kOutlineWidth;
    data->outline->SetEnabled(false);
    return data;
}

int BuildingData::KindOf(const BuildingSO& entry) {
    if (dynamic_cast<const UnitSO*>(&entry)) {
        return 0;
    }
    return dynamic_cast<const MineSO*>(&entry) ? 1 : 2;
}

void BuildingData::Highlight(Color color) {
    outline->color = color;
    outline->SetEnabled(true);
}

void BuildingData::SlideTo(Vec3 position) {
    // An earlier slide is stopped first, or both would pull the same transform towards different
    // goals.
    slide.Kill();
    slide = Animate(transform).Move(position, kSlideTime);
}

}  // namespace tolvane
