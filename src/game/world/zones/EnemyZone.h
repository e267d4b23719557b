#pragma once

#include "engine/physics/Contacts.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

class Target;

/// One battle area of a level's chain. When its last enemy dies it opens the way on.
class EnemyZone final : public Component, public TriggerListener {
public:
    enum class ZoneType {
        trening,  ///< Starts the tutorial.
        standart,
        hard,
        trigger,  ///< Keeps its next zone open only while the player is inside.
        boss,     ///< The level's last fight.
    };

    void Describe(Fields& fields) override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Finishes the zone if none of its enemies lives.
    void Check();

    /// Those under its entity, unless content lists them. An entry that is none counts as dead.
    List<Ref<Target>> myEnemyes;
    Ref<NextZone> nextZone;
    Ref<EnemyZone> nextBattleZone;
    ZoneType myZone = ZoneType::standart;
    int zoneID = 0;
    bool activated = false;  ///< The player is inside.
    bool finished = false;

private:
    void OnLoad() override;
    void OnStart() override;

    void SetBattleMode(bool on);
    Task ShowPathToFinish(CancelToken token);
};

}  // namespace tolvane
