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
    if (const auto place = Place(); place != running.end() && *place == this) {
        running.erase(place);
    }
}

void Drawable::RunningChanged() {
    const auto place = Place();
    const bool listed = place != running.end() && *place == this;
    if (IsRunning() && !listed) {
        running.insert(place, this);
    } else if (!IsRunning() && listed) {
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
