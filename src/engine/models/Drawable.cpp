#include "engine/models/Drawable.h"

#include "engine/base/Faults.h"

namespace tolvane::engine {

bool Prop::operator==(const Prop& other) const {
    const auto values = [](const Prop& prop) {
        const auto& [x, y, z, origin] = prop.placement;
        return std::tuple(prop.mesh, x, y, z, origin, prop.tint, prop.castsShadow);
    };
    return values(*this) == values(other);
}

Drawable::Drawable() : place(all.insert(all.end(), this)) {}

Drawable::~Drawable() {
    all.erase(place);
}

void Drawable::DrawAll(LayerMask layers, DrawList& list) {
    ForEach(layers, [&](Drawable& drawable) { Faults::Guard(drawable.Id(), [&] { drawable.Draw(list); }); });
}

}  // namespace tolvane::engine
