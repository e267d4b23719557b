/*
 * Turns a center and a required size along x and z into a box of no height in the world, whose top
 * is the rectangle itself.
 */
#include "engine/navigation/NavFloor.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<NavFloor> registered;

}  // namespace

void NavFloor::Describe(Fields& fields) {
    fields.Optional("center", center);
    fields.Required("size", size);
}

Volume NavFloor::WorldVolume() const {
    return {transform->TransformPoint(center), transform->Rotation(),
            Scale({size.x, 0.0f, size.y}, transform->WorldScale()) / 2};
}

}  // namespace tolvane::engine
