#pragma once

#include "engine/widgets/Widget.h"
#include "game/Game.h"

namespace tolvane {

class EnemyZone;

/// The strip at the top of a battle, with a marker for each zone. A marker is grey until its zone is cleared.
class ProgressUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadInfo(const List<Ref<EnemyZone>>& enemyZones);
    /// Makes the zone's marker pulse; with -1 none does.
    void ActiveZone(int id);
    void FinishZone(int id);
    void HideProgress();

    List<Ref<Entity>> spawnedObjs;  ///< The markers, in the order of the zones.

private:
    Ref<Widget> rootTr;
    List<Template<>> zonesGraphic;  ///< By the kind of zone.
    Tween _tw;
};

}  // namespace tolvane
