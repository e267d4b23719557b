#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/physics/Contacts.h"
#include "game/core/battle/InterestArea.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

class Player;

/// Heals the player and all his allies while he stands in it. It is open from the start.
class FirstAidZone final : public NextZone, public TriggerListener {
public:
    void Describe(Fields& fields) override;

    bool used = false;  ///< The player has entered it, which costs him a star.

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Task Heal(CancelToken inside);
    // Each answers whether another round is called for.
    bool HealPlayer() const;
    bool HealAllies() const;
    void Treat(float& hp, float maxHp, Transform& patient) const;

    InterestArea interestArea;
    Template<> healFx;
    Asset<AudioClip> healSound;

    Ref<Player> _player;
    CancelSource token;
};

}  // namespace tolvane
