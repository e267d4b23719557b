#pragma once

#include "game/Game.h"

namespace tolvane {

/// For controls that change the scene or the graphics.
class LevelLoader final : public Component {
public:
    Task LoadLevel(int id);
    static void ChangeGraphic(int id);
};

}  // namespace tolvane
