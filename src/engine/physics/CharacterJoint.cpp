/*
 * Joins two bodies through a Socket that is made late. OnEnable only registers the joint with the
 * world; Connect does nothing until both bodies have solids, and can be called again until then.
 * Once the socket exists, changed fields have no effect until Disconnect has dropped it.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/Socket.h"
#include "engine/scene/Links.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<CharacterJoint> registered;

}  // namespace

// Defined here because the header only declares Socket, and unique_ptr needs the whole type to
// destroy it.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Describe(Fields& fields) {
    fields.Required("connectedBody", connectedBody);
    fields.Optional("minAngles", minAngles);
    fields.Optional("maxAngles", maxAngles);
    fields.Optional("enableCollision", enableCollision);
    fields.Optional("enableProjection", enableProjection);
}

void CharacterJoint::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void CharacterJoint::OnDisable() {
    Disconnect();
    PhysicsWorld::Current().Remove(*this);
}

void CharacterJoint::Connect() {
    if (socket || !connectedBody) {
        return;
    }
    const Ref<Body> own = entity->Get<Body>();
    // Two kinematic bodies are left unjoined, as physics moves neither of them.
    if (!own || own == connectedBody || !own->GetSolid() || !connectedBody->GetSolid() ||
        (own->IsKinematic() && connectedBody->IsKinematic())) {
        return;
    }
    socket = std::make_unique<Socket>(
        PhysicsWorld::Current().dynamics, *connectedBody->GetSolid(), *own->GetSolid(),
        Socket::Design{transform->Position(), minAngles, maxAngles, enableCollision});
}

void CharacterJoint::Disconnect() {
    socket.reset();
}

}  // namespace tolvane::engine
