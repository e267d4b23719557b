#pragma once

#include "engine/physics/bullet/Dynamics.h"

namespace tolvane::engine {

/// A ball-and-socket joint with limits between two solids, for as long as it lives.
class Socket {
public:
    struct Design {
        Vec3 anchor;  ///< In the world.
        Vec3 minAngles;
        Vec3 maxAngles;
        bool collides;
    };

    Socket(Dynamics& dynamics, Solid& parent, Solid& limb, const Design& design);
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    bool Holds(const Solid& solid) const { return &solid == &parent || &solid == &limb; }
    /// Moves the limb back into the socket if it has come far out.
    void Close();

private:
    void SetLimits(Vec3 minAngles, Vec3 maxAngles);

    Dynamics& dynamics;
    Solid& parent;
    Solid& limb;
    btGeneric6DofSpring2Constraint constraint;
};

}  // namespace tolvane::engine
