/*
 * Gives a collider the shape of a box, whose size is either set or measured once, in OnCreate,
 * from the models' vertices.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/models/Model.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<BoxCollider> registered;

}  // namespace

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", size);
}

Volume BoxCollider::WorldVolume() const {
    return Place(Scale(size, transform->WorldScale()) / 2, 0.0f);
}

void BoxCollider::OnCreate() {
    if (size != kZero) {
        return;
    }
    // Measured in the entity's own space, because WorldVolume applies the scale again.
    const Affine toLocal = transform->ToWorld().Inverse();
    Bounds models;
    entity->ForEach<Model>([&](const Model& model) {
        const Mesh shown = model.Bake();
        for (const Vertex& vertex : shown.vertices) {
            models.Add(toLocal.Point(vertex.position));
        }
    });
    SetCenter(Center() + models.Center());
    // Without a single vertex the box is one unit a side.
    SetSize(models.IsEmpty() ? kOne : models.Size());
}

}  // namespace tolvane::engine
