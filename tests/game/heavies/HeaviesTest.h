#pragma once

#include "engine/scene/World.h"
#include "game/world/allies/NPC.h"
#include "game/world/zones/DangerZone.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {

/// A battle whose fighter holds his fire, and has health enough to stand in harm's way.
class HeaviesTest : public BattleTest {
protected:
    static constexpr float kHealth = 1000.0f;

    void Start(const std::string& children = "[]") {
        StartBattle(children);
        HoldFire();
        Fighter().hp = Fighter().maxHp = kHealth;
    }

    /// An ally who stays where he is put.
    Ref<NPC> PlaceAlly(Vec3 position) {
        const Ref<NPC> ally = Place<NPC>("allies/ally", position);
        Step();
        ally->ActivateNPC(NPC::NpcStage::ally, Hub().player);
        ally->agent->speed = 0.0f;
        ally->hp = ally->maxHp = kHealth;
        return ally;
    }

    static float Harm() { return kHealth - Fighter().hp; }

    /// Those that are out of their pools.
    static List<Ref<DangerZone>> Warnings() {
        List<Ref<DangerZone>> zones = World::FindAll<DangerZone>();
        std::erase_if(zones, [](Ref<DangerZone> zone) { return !zone->entity->IsActive(); });
        return zones;
    }

    [[nodiscard]] bool RunUntilWarned(Seconds limit = 30s) {
        return RunUntil([] { return !Warnings().empty(); }, limit);
    }
};

}  // namespace tolvane
