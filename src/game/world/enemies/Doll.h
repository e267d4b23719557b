#pragma once

#include "engine/physics/Body.h"
#include "game/world/enemies/ModelCombiner.h"

namespace tolvane {

/// A ragdoll whose bodies are already in its template.
class Doll final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gives its first body the impulse `pow` at `fromPos`. It keeps the pose it has.
    void ActivateDoll(const List<Vec3>& poses, const List<Quat>& rotats, Vec3 fromPos, Vec3 pow);
    void DeleteObj() { entity->Destroy(); }
    void Reset() {}

    Ref<ModelCombiner> modelCombiner;

private:
    List<Ref<Body>> bones;
};

}  // namespace tolvane
