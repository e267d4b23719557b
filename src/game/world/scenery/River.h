#pragma once

#include "engine/models/Model.h"
#include "game/Game.h"

namespace tolvane {

/// The current on a river's water.
class River final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Model> mesh;     ///< Its texture scrolls.
    float speed = 0.0f;  ///< Repeats of the texture a second.
    // The detail that the lowest graphics level does without: its look and its shape, which may be one Model.
    Ref<Model> mainRiver;
    Ref<Model> mainRiverF;
};

}  // namespace tolvane
