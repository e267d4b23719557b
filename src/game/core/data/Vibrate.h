#pragma once

#include "game/Game.h"

namespace tolvane {

/// A haptic pulse for controls, if the player wants them.
class Vibrate final : public Component {
public:
    enum class TypeVibro { Soft, Medium };

    static void ActivateVibrate(TypeVibro type);
};

}  // namespace tolvane
