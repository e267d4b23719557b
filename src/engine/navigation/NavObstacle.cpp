/*
 * Tells Navigation of a volume to cut out and flags itself when it moves. The mesh changes later,
 * when Navigation next follows its obstacles.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/navigation/detour/Navigation.h"
#include "engine/physics/Collider.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<NavObstacle> registered;

}  // namespace

void NavObstacle::Describe(Fields& fields) {
    fields.Optional("center", center);
    fields.Optional("size", size);
}

void NavObstacle::OnEnable() {
    WatchTransform();
    Navigation::Current().Add(*this);
    // Refreshing a mesh needs a carved volume from each obstacle, so a new one is flagged as if it
    // had moved.
    OnMoved();
}

void NavObstacle::OnDisable() {
    Navigation::Current().Remove(*this);
}

void NavObstacle::OnMoved() {
    if (IsRunning()) {
        moved = true;
        Navigation::Current().NoteObstacleMoved();
    }
}

Volume NavObstacle::WorldVolume() const {
    // Without a size or a solid collider it is a box 1 wide, before the scale.
    if (size == kZero) {
        for (const auto& component : entity->Components()) {
            if (const auto* shape = dynamic_cast<Collider*>(component.get()); shape && !shape->IsTrigger()) {
                return shape->WorldVolume();
            }
        }
    }
    return {transform->TransformPoint(center), transform->Rotation(),
            Scale(size == kZero ? kOne : size, transform->WorldScale()) / 2};
}

}  // namespace tolvane::engine
