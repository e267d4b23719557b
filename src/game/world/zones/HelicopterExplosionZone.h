#pragma once

#include "engine/navigation/NavObstacle.h"
#include "game/world/zones/LandingZone.h"

namespace tolvane {

class EnemySoldier;
class Spawner;
class Target;

/// A landing place where the first helicopter is shot down, and the player has to hold out for a second.
class HelicopterExplosionZone final : public LandingZone {
public:
    static constexpr int kSoldierKinds = 4;

    void Describe(Fields& fields) override;
    void Activate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    List<Template<EnemySoldier>> soldiersToSpawn;  ///< From the commonest to the rarest.
    List<Ref<Target>> mySpawnedSoldiers;
    int spawnDelay = 12000;         ///< Milliseconds between the soldiers of one spawner.
    bool _missionFinished = false;  ///< The evacuation has been held.

private:
    void OnLoad() override;

    bool AwaitsRescue() const { return _missionFinished && !_finishActivated; }
    Task Crash();
    void ShootDown();
    Task HoldOut();
    void Rescue(Ref<Player> player);
    int CountLivingSoldiers() const;

    Ref<NavObstacle> obstacle;
    Ref<Entity> heliObjTrue;  ///< The one that gets through.
    Ref<AudioSource> aSRocket;
    Ref<ClipPlayer> rocketFlight;  ///< Shown while the rocket is heard.
    Ref<Entity> wreck;             ///< Shown from the crash on.
    List<Ref<Spawner>> spawners;   ///< Those under its entity, unless content lists them.
    bool _finishActivated = false;
};

}  // namespace tolvane
