/*
 * Asks each fitting Model to add its own outline, so the line follows the same pieces, bones and
 * tilt as the model's drawing.
 */
#include "engine/models/Outline.h"

#include "engine/models/Model.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Outline> registered;
}

void Outline::Describe(Fields& fields) {
    fields.Optional("color", color);
    fields.Optional("width", width);
}

void Outline::Draw(DrawList& list) {
    entity->ForEach<Model>([&](const Model& model) {
        // A model whose material blends gets no line.
        if (model.IsRunning() && model.outlined && model.material.blend == Blend::opaque) {
            model.DrawOutline(list, color, width);
        }
    });
}

}  // namespace tolvane::engine
