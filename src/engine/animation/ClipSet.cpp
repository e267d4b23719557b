/*
 * Loads sets of motion clips from text and samples them into poses. An entry is read into a
 * ClipText and checked, and if that raised no error AddClip turns it into a MotionClip, whose
 * tracks name bones by their index in a list shared by the set. Entries are taken in file order,
 * so a clip can build on one above it. When a clip is played, AddTo samples its tracks at a phase,
 * a fraction of its length, and adds the weighted result to the pose.
 */
#include "engine/animation/ClipSet.h"

#include "engine/scene/Asset.h"

namespace tolvane::engine {
namespace {

const RegisterAssets<ClipSet> registered;

struct TrackText {
    void Describe(Fields& fields) {
        fields.Optional("move", move);
        fields.Optional("turn", turn);
        fields.Optional("scale", scale);
        fields.Optional("spin", spin);
    }

    // With times 0, 0.5 and 1, a list may have no keys, one, or three. Without times, any number
    // of keys is accepted.
    bool Fits(std::size_t timeCount) const {
        const auto fits = [=](const std::vector<Vec3>& keys) {
            return keys.size() <= 1 || keys.size() == timeCount;
        };
        return timeCount == 0 || (fits(move) && fits(turn) && fits(scale));
    }

    std::vector<Vec3> move;
    std::vector<Vec3> turn;
    std::vector<Vec3> scale;
    Vec3 spin;
};

struct ClipText {
    void Describe(Fields& fields) {
        fields.Optional("base", base);
        fields.Required("length", length);
        fields.Check(length > 0.0f, "a clip's length is more than 0");
        fields.Optional("loop", loop);
        fields.Optional("times", times);
        fields.Check(TimesRise(), "times rise from 0 to at most 1");
        fields.Optional("bones", bones);
        fields.Check(
            std::ranges::all_of(bones, [&](const auto& bone) { return bone.second.Fits(times.size()); }),
            "every list of keys has one key, or one for each of the times");
    }

    bool TimesRise() const {
        // The search looks for neighbours that do not rise, so 0, 0.5, 0.5 is refused for its
        // duplicate while 0, 0.4, 0.9 passes.
        return times.empty() || (times.front() == 0.0f && times.back() <= 1.0f &&
                                 std::ranges::adjacent_find(times, std::greater_equal()) == times.end());
    }

    std::string base;
    float length = 1.0f;
    bool loop = false;
    std::vector<float> times;
    std::map<std::string, TrackText> bones;
};

/// Answers the bone's index in the set.
std::size_t NoteBone(ClipSet& set, const std::string& name, const TrackText& track) {
    auto bone = std::ranges::find(set.bones, name, &ClipSet::Bone::name);
    if (bone == set.bones.end()) {
        // New bones go at the end, so the indices held by earlier tracks stay right.
        bone = set.bones.insert(bone, {name});
    }
    // These flags are switched on and not off again here, so they sum up what the clips of the set
    // do to the bone.
    bone->moves |= !track.move.empty();
    bone->turns |= !track.turn.empty() || track.spin != kZero;
    bone->grows |= !track.scale.empty();
    return static_cast<std::size_t>(bone - set.bones.begin());
}

void AddClip(ClipSet& set, const Node& node, const ClipText& text, Reader& reader) {
    MotionClip clip{node.key, text.length, text.loop};
    // The new clip is not in the set yet, so its base has to be one added earlier. The tracks are
    // copied, which leaves the base unchanged by what follows.
    if (const MotionClip* base = set.Find(text.base)) {
        clip.tracks = base->tracks;
    } else {
        reader.Expect(text.base.empty(), node, "a base that is written above it");
    }
    for (auto [name, track] : text.bones) {
        const std::size_t bone = NoteBone(set, name, track);
        for (Vec3& scale : track.scale) {
            // Scale is kept as growth beyond 1, so that weighted sums start from 0: a scale of 1.2
            // becomes 0.2, and adds 0.1 at half weight.
            scale -= kOne;
        }
        const auto curve = [&](std::span<const Vec3> keys) { return Curve(keys, text.times, text.loop); };
        // A bone named here replaces its inherited track as a whole: if the base turns it and this
        // clip gives just a move, the turn is gone.
        std::erase_if(clip.tracks, [=](const auto& inherited) { return inherited.bone == bone; });
        clip.tracks.push_back({bone, curve(track.move), curve(track.turn), curve(track.scale), track.spin});
    }
    set.clips.push_back(std::move(clip));
}

}  // namespace

void MotionClip::AddTo(Pose& pose, float phase, float weight) const {
    for (const BoneTrack& track : tracks) {
        // Spin is added to the keyed turn in proportion to the phase: a spin of 360 adds 90 at
        // phase 0.25.
        const BonePose sample{track.move.At(phase), track.turn.At(phase) + track.spin * phase,
                              track.growth.At(phase), 1.0f};
        pose[track.bone] = pose[track.bone] + sample * weight;
    }
}

const MotionClip* ClipSet::Find(std::string_view name) const {
    const auto clip = std::ranges::find(clips, name, &MotionClip::name);
    // This points into the set's own list, so adding a clip may invalidate it; AddClip is done
    // with its base before it adds.
    return clip == clips.end() ? nullptr : &*clip;
}

void Codec<ClipSet>::Read(const Node& node, ClipSet& set, Reader& reader) {
    if (!reader.Expect(node.IsMap(), node, "a map of clips")) {
        return;
    }
    for (const Node& member : node.items) {
        // Comparing counts confines a fault to its own clip: that one is left out, and the rest
        // are still read.
        const int errorsBefore = reader.ErrorCount();
        ClipText text;
        ReadValue(member, text, reader);
        if (reader.ErrorCount() == errorsBefore) {
            AddClip(set, member, text, reader);
        }
    }
}

}  // namespace tolvane::engine
