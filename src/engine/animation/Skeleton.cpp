/*
 * Ties a clip set's bones to transforms by name, remembers their rest, and writes poses relative
 * to it. Bones are kept in the clip set's order, which is also the order of a Pose, so one index
 * serves both. The constructor takes it for granted that each name is found; CheckBones reports
 * those that are not.
 */
#include "engine/animation/Skeleton.h"

namespace tolvane::engine {
namespace {

Transform* FindBone(Transform& root, std::string_view name) {
    return name == "." ? &root : root.Find(name);
}

/// Quat::Euler, without the work for the axes that a bone does not turn about; most turn about one or two.
Quat Turned(Quat rest, Vec3 angles) {
    // A quaternion holds the sine and cosine of half the angle, so a turn of 90 degrees uses those
    // of 45.
    const auto about = [](Quat rotation, Vec3 axis, float degrees) {
        if (degrees == 0.0f) {
            return rotation;
        }
        const float half = Radians(degrees) / 2.0f;
        const Vec3 v = axis * std::sin(half);
        return rotation * Quat{v.x, v.y, v.z, std::cos(half)};
    };
    // Each turn multiplies on the right, so it is about axes that the earlier ones have already
    // turned. Changing the order changes the result.
    return about(about(about(rest, kUp, angles.y), kRight, angles.x), kForward, angles.z);
}

}  // namespace

void Skeleton::CheckBones(Fields& fields, const ClipSet* clips, Transform& root) {
    if (!clips) {
        return;
    }
    for (const ClipSet::Bone& bone : clips->bones) {
        if (!FindBone(root, bone.name)) {
            fields.Check(false, Concat("its clips move '", bone.name, "', which is not under it"));
        }
    }
}

Skeleton::Skeleton(const ClipSet& clips, Transform& root) {
    for (const ClipSet::Bone& use : clips.bones) {
        const Ref<Transform> bone = FindBone(root, use.name);
        // The bone keeps a pointer into the clip set, which must therefore outlive the skeleton
        // and keep its list of bones unchanged.
        bones.push_back({&use, bone, bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()});
    }
}

void Skeleton::Apply(const Pose& pose) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        Transform* transform = bone.transform.Get();
        if (!transform) {
            continue;
        }
        // Poses start from the rest and not from the present place, so repeated calls do not add
        // up. Position and rotation are set together, so a part that no clip changes is written
        // back as it is.
        transform->SetLocalPose(
            bone.use->moves ? bone.position + pose[i].move : transform->LocalPosition(),
            bone.use->turns ? Turned(bone.rotation, pose[i].turn) : transform->LocalRotation());
        if (bone.use->grows) {
            // A growth of 0.5 makes the bone 1.5 times its rest scale, and a growth of 0 gives the
            // rest scale back.
            transform->SetLocalScale(Scale(bone.scale, kOne + pose[i].growth));
        }
    }
}

}  // namespace tolvane::engine
