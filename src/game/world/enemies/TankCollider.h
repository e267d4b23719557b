#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "game/Game.h"

namespace tolvane {

class NPC;
class Player;
class Tank;

/// The trigger about a tank's hull, which runs soldiers over and throws them clear.
class TankCollider final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    void RunOver(Player& player);
    void RunOver(NPC& npc);
    /// Pushes him away from the hull and turns him to it. Answers where they touched, at his height.
    Vec3 ThrowClear(Transform& victim, float distance) const;
    Vec3 FindLanding(Vec3 from, Vec3 away, float distance) const;
    Task StandUp(Ref<NPC> npc);

    Ref<Collider> col;  ///< The hull.
    Ref<Tank> myTank;
    Ref<Player> _player;  ///< Is crushed for as long as he stays inside.
};

}  // namespace tolvane
