#include "engine/physics/bullet/Socket.h"

namespace tolvane::engine {
namespace {

constexpr float kWidestGap = 0.05f;
/// Angles cannot be told apart once the twist about y reaches a quarter turn.
constexpr float kGreatestTwistDegrees = 60.0f;

btTransform FrameAt(Vec3 anchor, const Solid& solid) {
    return btTransform(btQuaternion::getIdentity(), solid.getWorldTransform().invXform(ToBullet(anchor)));
}

}  // namespace

Socket::Socket(Dynamics& dynamics, Solid& parent, Solid& limb, const Design& design)
    : dynamics(dynamics),
      parent(parent),
      limb(limb),
      constraint(parent, limb, FrameAt(design.anchor, parent), FrameAt(design.anchor, limb), RO_XYZ) {
    SetLimits(design.minAngles, design.maxAngles);
    ++parent.jointCount;
    ++limb.jointCount;
    limb.jointPartner = &parent;
    limb.hitsJointPartner = design.collides && !limb.GetVolume().Overlaps(parent.GetVolume());
    dynamics.Refilter(limb);
    dynamics.Add(constraint);
}

Socket::~Socket() {
    dynamics.Remove(constraint);
    --parent.jointCount;
    --limb.jointCount;
    limb.jointPartner = nullptr;
}

void Socket::SetLimits(Vec3 minAngles, Vec3 maxAngles) {
    if (std::abs(constraint.getAngle(1)) > Radians(kGreatestTwistDegrees)) {
        const btTransform& limbFrame = constraint.getFrameOffsetB();
        constraint.setFrames(parent.getWorldTransform().inverseTimes(limb.getWorldTransform() * limbFrame),
                             limbFrame);
    }
    // Bullet measures the parent's turn as the limb sees it, which is the other way round.
    const Vec3 pose{constraint.getAngle(0), constraint.getAngle(1), constraint.getAngle(2)};
    constraint.setAngularLowerLimit(ToBullet(Min(pose, maxAngles * Radians(-1.0f))));
    constraint.setAngularUpperLimit(ToBullet(Max(pose, minAngles * Radians(-1.0f))));
}

void Socket::Close() {
    const btVector3 gap = parent.getWorldTransform() * constraint.getFrameOffsetA().getOrigin() -
                          limb.getWorldTransform() * constraint.getFrameOffsetB().getOrigin();
    if (!limb.isStaticObject() && limb.isActive() && gap.length() > kWidestGap) {
        limb.translate(gap * (1.0f - kWidestGap / gap.length()));
    }
}

}  // namespace tolvane::engine
