#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Roster.h"

namespace tolvane::engine {

/// Plays one named clip at a time on the entities under it: a lid, a rotor, a cover that collapses. A clip
/// that does not loop leaves them as it ends. It costs nothing between clips.
class ClipPlayer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// From its start. An empty name plays nothing, and one that the set lacks is a fault.
    void Play(std::string_view name);
    /// Leaves the bones where they are.
    void Stop();
    bool IsPlaying() const { return playing != nullptr; }

    float speed = 1.0f;

private:
    using Players = Roster<ClipPlayer, Phase::Animation>;
    friend Players;

    void OnLoad() override;
    void OnEnable() override;
    void OnDisable() override { Players::Leave(this); }
    void Advance();

    Asset<ClipSet> clips;
    std::string playOnShow;
    Skeleton skeleton;
    Pose pose;
    const MotionClip* playing = nullptr;
    float phase = 0.0f;
};

}  // namespace tolvane::engine
