#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Pose.h"
#include "engine/base/Fields.h"

namespace tolvane::engine {

/// One movement of some of a set's bones.
struct MotionClip {
    struct BoneTrack {
        std::size_t bone = 0;
        Curve move;
        Curve turn;
        Curve growth;
        Vec3 spin;  ///< Degrees turned steadily over the clip's length.
    };

    /// Adds what it looks like at a phase from 0 to 1.
    void AddTo(Pose& pose, float phase, float weight) const;
    /// Where it has got to when it has gone this far from its start.
    float Wrapped(float phase) const { return loop ? Repeat(phase, 1.0f) : Clamp01(phase); }

    std::string name;
    float length = 1.0f;  ///< Seconds.
    bool loop = false;
    std::vector<BoneTrack> tracks;
};

/// Named clips for one skeleton, which is any tree of entities that has the bones they name.
struct ClipSet {
    static constexpr std::string_view kFolder = "clips";

    /// What no clip changes about a bone is left to other code.
    struct Bone {
        std::string name;  ///< "." is the animated entity itself.
        bool moves = false;
        bool turns = false;
        bool grows = false;
    };

    /// Null if there is none of this name.
    const MotionClip* Find(std::string_view name) const;

    std::vector<Bone> bones;
    std::vector<MotionClip> clips;
};

template <>
struct Codec<ClipSet> {
    static void Read(const Node& node, ClipSet& set, Reader& reader);
};

}  // namespace tolvane::engine
