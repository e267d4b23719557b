#include "engine/models/Drawable.h"

#include <algorithm>

#include "engine/base/Faults.h"

namespace tolvane::engine {

bool Prop::operator==(const Prop& other) const {
    const auto values = [](const Prop& prop) {
        const auto& [x, y, z, origin] = prop.placement;
        return std::tuple(prop.mesh, x, y, z, origin, prop.tint, prop.castsShadow);
    };
    return values(*this) == values(other);
}

Drawable::Drawable() = default;

Drawable::~Drawable() {
    Unlist();  // One can be freed while it runs, if it came to life on an entity already on its way out.
}

void Drawable::RunningChanged() {
    if (IsRunning()) {
        running.insert(Place(), this);
    } else {
        Unlist();
    }
}

void Drawable::Unlist() {
    if (const auto place = Place(); place != running.end() && *place == this) {
        running.erase(place);
    }
}

std::vector<Drawable*>::iterator Drawable::Place() {
    return std::ranges::lower_bound(running, age, {}, &Drawable::age);
}

void Drawable::DrawAll(LayerMask layers, DrawList& list) {
    ForEach(layers, [&](Drawable& drawable) { Faults::Guard(drawable.Id(), [&] { drawable.Draw(list); }); });
}

}  // namespace tolvane::engine
