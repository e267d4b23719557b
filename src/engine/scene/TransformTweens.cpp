/*
 * Builds the tweens that move, turn and scale a transform. Plain moves and scales pair a getter
 * with a setter through Property or Axis; turns, paths and wobbles have a Track of their own,
 * which Make wraps in a Tween. Begin has to run before Apply, because most tracks take their
 * starting value there, and Apply then sets the transform for a fraction t. The tracks hold the
 * transform by reference, so it has to outlive their use.
 */
#include "engine/scene/TransformTweens.h"

#include "engine/base/Random.h"

namespace tolvane::engine {
namespace {

enum class Space { World, Local };

Quat RotationIn(Space space, const Transform& transform) {
    return space == Space::World ? transform.Rotation() : transform.LocalRotation();
}

void SetRotationIn(Space space, Transform& transform, Quat rotation) {
    if (space == Space::World) {
        transform.SetRotation(rotation);
    } else {
        transform.SetLocalRotation(rotation);
    }
}

// Turns each Euler angle on its own, so it can go through more than half a circle, which a slerp
// between two rotations cannot show.
class EulerTrack final : public Track {
public:
    /// `turnFrom` gets the angles at the start, and answers how far each has to turn.
    EulerTrack(Transform& transform, Space space, std::function<Vec3(Vec3)> turnFrom)
        : transform(transform), space(space), turnFrom(std::move(turnFrom)) {}

    float Begin() override {
        // Read here and not in the constructor, so the turn starts from wherever the transform is
        // by then. The result is the length of the turn: (30, 40, 0) degrees gives 50.
        from = RotationIn(space, transform).EulerAngles();
        turn = turnFrom(from);
        return turn.Length();
    }

    // Works from the stored start and never from the current rotation, whose angles may read back
    // as a different triple for the same pose.
    void Apply(float t) override { SetRotationIn(space, transform, Quat::Euler(from + turn * t)); }

private:
    Transform& transform;
    Space space;
    std::function<Vec3(Vec3)> turnFrom;
    Vec3 from;
    Vec3 turn;
};

// Turns along the one arc between two rotations. The goal is a function called in Begin, so a goal
// that depends on where the transform stands is worked out at the start of the turn, not when the
// tween is made.
class SlerpTrack final : public Track {
public:
    SlerpTrack(Transform& transform, Space space, std::function<Quat()> goal)
        : transform(transform), space(space), goal(std::move(goal)) {}

    float Begin() override {
        from = RotationIn(space, transform);
        to = goal();
        return Angle(from, to);
    }

    // Unclamped, so an ease that overshoots 1 carries the turn past its goal.
    void Apply(float t) override { SetRotationIn(space, transform, SlerpUnclamped(from, to, t)); }

private:
    Transform& transform;
    Space space;
    std::function<Quat()> goal;
    Quat from;
    Quat to;
};

// Takes its start from the path and not from the transform, which is put on the path by the first
// Apply.
class PathTrack final : public Track {
public:
    PathTrack(Transform& transform, Path path) : transform(transform), path(std::move(path)) {}

    float Begin() override { return path.Length(); }
    void Apply(float t) override { transform.SetPosition(path.At(t)); }

private:
    Transform& transform;
    Path path;
};

/// Takes the scale through a row of offsets, and back to where it began.
class WobbleTrack final : public Track {
public:
    WobbleTrack(Transform& transform, const List<Vec3>& swings) : transform(transform) {
        // The swings go between the two zero offsets, so the scale leaves from rest and comes back
        // to it. Three swings make five offsets and four legs.
        offsets.insert(offsets.begin() + 1, swings.begin(), swings.end());
    }

    float Begin() override {
        rest = transform.LocalScale();
        // A wobble ends where it began and has no distance to report, so this is a constant.
        return 1.0f;
    }

    void Apply(float t) override {
        const float position = Clamp01(t) * static_cast<float>(offsets.Count() - 1);
        // With five offsets, t = 0.625 gives position 2.5, half way in time from offset 2 to
        // offset 3. At t = 1 the position is 4, and the limit of 3 keeps `swing + 1` inside the
        // list while `along` becomes 1.
        const int swing = std::min(FloorToInt(position), offsets.Count() - 2);
        // Each leg eases by itself, quick at first and slow towards its extreme.
        const float along = Eased(Ease::OutQuad, position - static_cast<float>(swing));
        transform.SetLocalScale(rest + Lerp(offsets[swing], offsets[swing + 1], along));
    }

private:
    Transform& transform;
    List<Vec3> offsets{kZero, kZero};
    Vec3 rest;
};

auto ShortWayTo(Vec3 to) {
    return [to](Vec3 from) {
        // From 350 to 10 degrees this gives 20, not -340.
        return Vec3{DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
    };
}

auto Looking(const Transform& transform, Vec3 point, Vec3 axes) {
    return [&transform, point, axes] {
        // `axes` is a mask: a 0 in it drops that part of the direction. If nothing is left, the
        // goal is the present rotation and the transform does not turn.
        const Vec3 direction = Scale(point - transform.Position(), axes).Normalized();
        return direction == kZero ? transform.Rotation() : Quat::LookRotation(direction);
    };
}

/// How strong each swing of a wobble is, falling from 1.
List<float> Fading(Seconds duration, int vibrato) {
    // Half a second at vibrato 10 gives 4 swings with strengths 1, 0.8, 0.6 and 0.4. The way back
    // to rest is the fifth leg, which makes ten legs a second. A very short tween still gets one
    // swing.
    const int count = std::max(1, TruncateToInt(duration.count() * static_cast<float>(vibrato)) - 1);
    List<float> strengths;
    for (int i = 0; i < count; ++i) {
        strengths.push_back(1.0f - static_cast<float>(i) / static_cast<float>(count + 1));
    }
    return strengths;
}

}  // namespace

Tween TransformTweens::Make(std::unique_ptr<Track> track, Seconds duration) const {
    // The same owners that Property passes on, so KillAll reaches these tweens too.
    return {owners, std::move(track), duration};
}

Tween TransformTweens::Move(Vec3 to, Seconds duration) const {
    // The world position is set at each step, so a parent that moves meanwhile does not shift the
    // goal.
    return Property(&Transform::Position, &Transform::SetPosition, to, duration);
}

Tween TransformTweens::X(float to, Seconds duration) const {
    // Under a turned parent this can change more than one local coordinate, since SetPosition
    // converts the whole point.
    return Axis(&Transform::Position, &Transform::SetPosition, &Vec3::x, to, duration);
}

Tween TransformTweens::Y(float to, Seconds duration) const {
    return Axis(&Transform::Position, &Transform::SetPosition, &Vec3::y, to, duration);
}

Tween TransformTweens::Z(float to, Seconds duration) const {
    return Axis(&Transform::Position, &Transform::SetPosition, &Vec3::z, to, duration);
}

Tween TransformTweens::LocalMove(Vec3 to, Seconds duration) const {
    // Relative to the parent, so the goal travels with it.
    return Property(&Transform::LocalPosition, &Transform::SetLocalPosition, to, duration);
}

Tween TransformTweens::LocalX(float to, Seconds duration) const {
    return Axis(&Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::x, to, duration);
}

Tween TransformTweens::LocalY(float to, Seconds duration) const {
    return Axis(&Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::y, to, duration);
}

Tween TransformTweens::LocalZ(float to, Seconds duration) const {
    return Axis(&Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::z, to, duration);
}

Tween TransformTweens::Follow(Path path, Seconds duration) const {
    return Make(std::make_unique<PathTrack>(target, std::move(path)), duration);
}

Tween TransformTweens::Rotate(Vec3 to, Seconds duration) const {
    return Make(std::make_unique<EulerTrack>(target, Space::World, ShortWayTo(to)), duration);
}

Tween TransformTweens::LocalRotate(Vec3 to, Seconds duration) const {
    return Make(std::make_unique<EulerTrack>(target, Space::Local, ShortWayTo(to)), duration);
}

Tween TransformTweens::Rotate(Quat to, Seconds duration) const {
    return Make(std::make_unique<SlerpTrack>(target, Space::World, [to] { return to; }), duration);
}

Tween TransformTweens::LocalRotate(Quat to, Seconds duration) const {
    return Make(std::make_unique<SlerpTrack>(target, Space::Local, [to] { return to; }), duration);
}

Tween TransformTweens::Spin(Vec3 by, Seconds duration) const {
    // Ignores the starting angles and skips ShortWayTo, so 720 stays two whole turns instead of
    // shrinking to none.
    return Make(std::make_unique<EulerTrack>(target, Space::Local, [by](Vec3) { return by; }), duration);
}

Tween TransformTweens::Face(Vec3 point, Seconds duration) const {
    return Make(std::make_unique<SlerpTrack>(target, Space::World, Looking(target, point, kOne.Flat())),
                duration);
}

Tween TransformTweens::LookAt(Vec3 point, Seconds duration) const {
    return Make(std::make_unique<SlerpTrack>(target, Space::World, Looking(target, point, kOne)), duration);
}

Tween TransformTweens::Scale(Vec3 to, Seconds duration) const {
    return Property(&Transform::LocalScale, &Transform::SetLocalScale, to, duration);
}

Tween TransformTweens::ScaleX(float to, Seconds duration) const {
    return Axis(&Transform::LocalScale, &Transform::SetLocalScale, &Vec3::x, to, duration);
}

Tween TransformTweens::ScaleY(float to, Seconds duration) const {
    return Axis(&Transform::LocalScale, &Transform::SetLocalScale, &Vec3::y, to, duration);
}

Tween TransformTweens::ScaleZ(float to, Seconds duration) const {
    return Axis(&Transform::LocalScale, &Transform::SetLocalScale, &Vec3::z, to, duration);
}

Tween TransformTweens::PunchScale(Vec3 punch, Seconds duration, int vibrato, float elasticity) const {
    List<Vec3> swings;
    for (const float strength : Fading(duration, vibrato)) {
        // Even swings go out by the punch, odd ones back by the share `elasticity`. With strengths
        // 1, 0.8, 0.6 and 0.4, a punch of 0.2 and elasticity 0.5 give 0.2, -0.08, 0.12 and -0.04.
        // Elasticity 0 makes the odd swings stop at rest.
        swings.push_back(punch * strength * (swings.Count() % 2 == 0 ? 1.0f : -Clamp01(elasticity)));
    }
    // Linear, because WobbleTrack eases each leg, and a second ease over the whole would make the
    // legs uneven in time.
    return Make(std::make_unique<WobbleTrack>(target, swings), duration).Ease(Ease::Linear);
}

Tween TransformTweens::ShakeScale(Seconds duration, float strength, int vibrato, float randomness) const {
    // Seeded by the frame: what a scale looks like must neither use up the rules' numbers nor differ between
    // runs.
    RandomStream random(Clock::Frame());
    float angle = random.Range(0.0f, 360.0f);
    List<Vec3> swings;
    for (const float share : Fading(duration, vibrato)) {
        // Turning the right axis about the forward one keeps each jolt in the x-y plane, so the z
        // scale stays at rest.
        swings.push_back(Quat::AngleAxis(angle, kForward) * kRight * strength * share);
        // Half a turn leads to the opposite side. With randomness 90 the next jolt points between
        // 90 and 270 degrees from the last; with 0 all lie on one line.
        angle += 180.0f + random.Range(-randomness, randomness);
    }
    return Make(std::make_unique<WobbleTrack>(target, swings), duration).Ease(Ease::Linear);
}

}  // namespace tolvane::engine
