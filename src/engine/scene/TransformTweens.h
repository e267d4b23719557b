#pragma once

#include "engine/flow/Path.h"
#include "engine/flow/Tween.h"
#include "engine/scene/Transform.h"

namespace tolvane::engine {

/// The base of what `Animate(target)` returns: a type that can be animated names one of these as its
/// `Tweens`.
template <class T>
class TweensOf {
public:
    TweensOf(const Object& owner, T& target) : owners{owner.Id(), target.Id()}, target(target) {}

    /// Ends every tween of the target where it is.
    void KillAll() const { Tweens::KillAllOf(owners.target); }

protected:
    /// `get` and `set` are members of the target, or functions that take it first.
    template <class Get, class Set, class Value>
    Tween Property(Get get, Set set, Value to, Seconds duration) const {
        return TweenProperty(
            owners, [get, object = &target]() -> Value { return std::invoke(get, *object); },
            [set, object = &target](Value value) { std::invoke(set, *object, value); }, to, duration);
    }

    /// Moves one axis of a vector, and leaves the others to whatever else moves them.
    template <class Get, class Set, class Vector>
    Tween Axis(Get get, Set set, float Vector::*axis, float to, Seconds duration) const {
        return Property([=](T& object) { return Vector(std::invoke(get, object)).*axis; },
                        [=](T& object, float value) {
                            Vector vector = std::invoke(get, object);
                            vector.*axis = value;
                            std::invoke(set, object, vector);
                        },
                        to, duration);
    }

    TweenOwners owners;
    T& target;
};

class TransformTweens : public TweensOf<Transform> {
public:
    using TweensOf::TweensOf;

    Tween Move(Vec3 to, Seconds duration) const;
    Tween X(float to, Seconds duration) const;
    Tween Y(float to, Seconds duration) const;
    Tween Z(float to, Seconds duration) const;
    Tween LocalMove(Vec3 to, Seconds duration) const;
    Tween LocalX(float to, Seconds duration) const;
    Tween LocalY(float to, Seconds duration) const;
    Tween LocalZ(float to, Seconds duration) const;
    /// Along a path in world space, from its first waypoint to its last.
    Tween Follow(Path path, Seconds duration) const;

    /// To these Euler angles, each the short way round.
    Tween Rotate(Vec3 to, Seconds duration) const;
    Tween LocalRotate(Vec3 to, Seconds duration) const;
    Tween Rotate(Quat to, Seconds duration) const;
    Tween LocalRotate(Quat to, Seconds duration) const;
    /// Adds these to its local Euler angles, whole turns included.
    Tween Spin(Vec3 by, Seconds duration) const;
    /// Turns about the vertical until it faces the point.
    Tween Face(Vec3 point, Seconds duration) const;
    Tween LookAt(Vec3 point, Seconds duration) const;

    Tween Scale(Vec3 to, Seconds duration) const;
    Tween Scale(float to, Seconds duration) const { return Scale(kOne * to, duration); }
    Tween ScaleX(float to, Seconds duration) const;
    Tween ScaleY(float to, Seconds duration) const;
    Tween ScaleZ(float to, Seconds duration) const;

    /// Swells by `punch` and springs back, with `vibrato` swings a second. `elasticity`, from 0 to 1, is how
    /// far it swings to the other side.
    Tween PunchScale(Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1.0f) const;
    /// Jolts back and forth `vibrato` times a second, more weakly each time. Each jolt leaves the line of the
    /// last by up to `randomness` degrees.
    Tween ShakeScale(Seconds duration, float strength, int vibrato = 10, float randomness = 90.0f) const;

private:
    Tween Make(std::unique_ptr<Track> track, Seconds duration) const;
};

}  // namespace tolvane::engine
