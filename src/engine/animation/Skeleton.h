#pragma once

#include "engine/animation/ClipSet.h"
#include "engine/scene/Transform.h"

namespace tolvane::engine {

/// The transforms that a clip set's bones stand for, and where they were at rest.
class Skeleton {
public:
    /// Tells content about a bone that is not under `root`. There may be no clips yet.
    static void CheckBones(Fields& fields, const ClipSet* clips, Transform& root);

    Skeleton() = default;
    /// Takes the bones' present places as their rest.
    Skeleton(const ClipSet& clips, Transform& root);

    /// Bones that have been destroyed are skipped.
    void Apply(const Pose& pose) const;

private:
    struct Bone {
        const ClipSet::Bone* use = nullptr;
        Ref<Transform> transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    std::vector<Bone> bones;
};

}  // namespace tolvane::engine
