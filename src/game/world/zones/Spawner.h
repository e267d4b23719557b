#pragma once

#include "game/Game.h"

namespace tolvane {

class HelicopterExplosionZone;
class Player;
class Target;

/// A place from which soldiers keep coming during an evacuation.
class Spawner final : public Component {
public:
    /// Which of the zone's soldiers a draw from 0 to 1 stands for.
    static int SoldierKind(float draw, bool hardMode);

    void Activate(Ref<HelicopterExplosionZone> helicopter);
    /// Destroys its entity.
    void Deactivate();

    List<Ref<Target>> spawned;

private:
    Task SendSoldiers(CancelToken token);
    void SendSoldier();

    Ref<Player> player;
    Ref<HelicopterExplosionZone> helicopterZone;
    CancelSource spawnToken;
};

}  // namespace tolvane
