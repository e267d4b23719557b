#pragma once

#include "game/Game.h"

namespace tolvane {

/// Something that an enemy zone opens.
class NextZone : public Component {
public:
    virtual void Activate() {}
    /// Only a trigger zone closes what it opened.
    virtual void Deactivate() {}
};

}  // namespace tolvane
