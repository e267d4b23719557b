/*
 * Registers with Navigation while enabled, which drops the meshes on both occasions, and limits
 * what is baked. A min equal to the max is refused on either axis.
 */
#include "engine/navigation/NavSurface.h"

#include "engine/navigation/detour/Navigation.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<NavSurface> registered;

}  // namespace

void NavSurface::Describe(Fields& fields) {
    fields.Optional("min", min);
    fields.Optional("max", max);
    fields.Check(min.x < max.x && min.y < max.y, "a min that is less than the max");
}

void NavSurface::OnEnable() {
    Navigation::Current().Add(*this);
}

void NavSurface::OnDisable() {
    Navigation::Current().Remove(*this);
}

}  // namespace tolvane::engine
