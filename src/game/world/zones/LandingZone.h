#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Contacts.h"
#include "game/world/zones/FinishBox.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

class Player;

/// Where a level ends: a helicopter comes down and flies the player out, once he has the prize.
class LandingZone : public NextZone, public TriggerListener {
public:
    void Describe(Fields& fields) override;

    Ref<FinishBox> finishBox;
    bool _activated = false;
    bool _busy = false;  ///< A helicopter has been called.

protected:
    void OnStart() override;

    /// Starts the rotor's sound, for a helicopter that comes for this player.
    void CallHelicopter(Ref<Player> player);
    /// Records the level as won.
    static void SaveProgress();
    void RemindOfPrize();
    void Descend(Entity& helicopter, float height, Seconds duration);
    void StopPlayer();
    /// From the helicopter's arrival to the victory window.
    Task Board(Ref<Entity> helicopter);

    Ref<Entity> heliObj;
    Ref<AudioSource> aS;  ///< The rotor.
    Ref<Player> _player;

private:
    void SeatPlayer();
    void FadeRotor(float volume, Seconds duration);

    Ref<Transform> playerPos;  ///< His seat.
    Ref<ParticleSystem> pS;    ///< Played as he boards.
    Tween rotorFade;
    double _t = -kInfinity;  ///< When he was last reminded.
};

}  // namespace tolvane
