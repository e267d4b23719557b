#pragma once

#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"
#include "tests/support/SceneTest.h"

namespace tolvane {

/// A device of its own, in memory. It is a base class so that it outlives the runtime.
struct TestDevice {
    Platform platform;
};

/// A new player's game, past its boot and in no scene. The online service starts, on a database of its own,
/// once it is asked for.
class GameTest : protected TestDevice, public SceneTest {
protected:
    GameTest();

    static GameData& Data() { return *GameData::init; }
    static PlayerData& Record() { return Data().playerData; }
    /// What a restart would find.
    static PlayerData StoredRecord();
    /// Steps until the player is logged in.
    void GoOnline();
};

}  // namespace tolvane
