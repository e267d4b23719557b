#pragma once

#include "engine/flow/Task.h"
#include "engine/scene/Component.h"

namespace tolvane::engine {

/// Blows its entity apart every few seconds and puts it back once the pieces are gone, so that a scene made
/// for judging the picture always has a fracture to show.
class ShatterLoop final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Repeat(); }
    Task Repeat();

    float whole = 1.5f;  ///< Seconds that it stands between one fracture and the next.
};

}  // namespace tolvane::engine
