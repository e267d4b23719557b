#pragma once

#include "engine/physics/Body.h"

namespace tolvane::engine {

class Socket;

/// Hangs its entity's body from another, at the entity's origin. The fields are read at the first physics
/// step in which both bodies have their colliders, so they can be set in any order until then.
class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    void Describe(Fields& fields) override;

    Ref<Body> connectedBody;
    /// How far it may turn about each axis, in degrees from lying aligned with the connected body; about y by
    /// less than a quarter turn. The range is widened to take in the pose it is joined in.
    Vec3 minAngles{-45.0f, -20.0f, -30.0f};
    Vec3 maxAngles{45.0f, 20.0f, 30.0f};
    /// The two bodies collide with each other, unless they overlap already when they are joined.
    bool enableCollision = true;
    /// A joint that a hard blow has torn open is closed again at once.
    bool enableProjection = true;

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    void Connect();
    void Disconnect();

    std::unique_ptr<Socket> socket;
};

}  // namespace tolvane::engine
