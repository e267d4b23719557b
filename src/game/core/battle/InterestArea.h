#pragma once

#include "engine/widgets/Picture.h"
#include "game/Game.h"

namespace tolvane {

/// A level object's wish for an off-screen marker. It is a field of that object; others hold a Ref to it.
class InterestArea final : public Object {
public:
    InterestArea() = default;
    /// Takes the values, and stays the same object.
    InterestArea& operator=(const InterestArea& other);

    void Describe(Fields& fields);

    Picture icon;
    float distance = 0.0f;  ///< The marker shows while the fighter is nearer than this.
    Ref<Transform> tr;
    bool active = true;
};

}  // namespace tolvane
