/*
 * Pushes a ready-made ragdoll through its first body, which Describe makes sure is there; the
 * poses and rotations passed in go unused.
 */
#include "game/world/enemies/Doll.h"

namespace tolvane {
namespace {

const RegisterComponents<Doll> registered;

}  // namespace

void Doll::Describe(Fields& fields) {
    fields.Optional("modelCombiner", modelCombiner);
    fields.Required("bones", bones);
    fields.Check(!bones.empty(), "a doll needs at least one body");
}

void Doll::ActivateDoll(const List<Vec3>& /*poses*/, const List<Quat>& /*rotats*/, Vec3 fromPos, Vec3 pow) {
    bones[0]->AddImpulseAt(pow, fromPos);
}

}  // namespace tolvane
