#pragma once

#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {

/// A real battle, with its interface, on level ground at height 0. The fighter stands at the origin and faces
/// +z.
class BattleTest : public GameTest {
protected:
    BattleTest() { frameTime = 1.0f / 60.0f; }

    /// Builds the battle and runs it until the fighter is equipped. `children` is a YAML list of entities to
    /// add, and `hub` a YAML map of the hub's fields.
    void StartBattle(const std::string& children = "[]", const std::string& hub = "{}");

    /// A copy of a template, which starts with the next frame.
    template <class T = Entity>
    static Ref<T> Place(std::string_view name, Vec3 position) {
        return Template<T>::Named(name).Spawn(position, {});
    }

    /// Puts these item ids in the grenade slots, with -1 for none. For before the battle starts.
    static void Equip(std::initializer_list<int> grenades);
    static void MoveFighter(Vec3 position);
    /// Keeps the fighter from walking, and from throwing by himself.
    static void HoldFire() { Movement()._activated = false; }
    /// Sets off a grenade of the fighter's at once, and answers whether it killed.
    static bool Explode(Vec3 position, int grenade = 0);
    /// How many grenades have been thrown and have not landed yet.
    static int FlyingGrenades();

    static GameLogic& Hub() { return *GameLogic::init; }
    static Player& Fighter() { return *Hub().player; }
    static PlayerMovement& Movement() { return *Fighter().playerMovement; }
    static PlayerAttack& Attack() { return *Fighter().playerAttack; }
};

}  // namespace tolvane
