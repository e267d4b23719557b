#pragma once

#include "engine/camera/FramingGroup.h"
#include "engine/camera/RigCamera.h"
#include "game/core/battle/ITarget.h"

namespace tolvane {

class NPC;

/// Decides what the battle camera frames besides the fighter, and shakes it.
class TargetGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    /// With none, the last target fades out of the picture.
    void UpdateTarget(Ref<ITarget> t);
    /// The mark of the throw that is being aimed, or none when the aiming is over.
    void AddTrowPosition(Ref<Transform> mark);
    void AddNPC(Ref<NPC> npc);
    void RemNPC(Ref<NPC> npc);
    /// Takes the place of a shake that is still running. `time` is in seconds.
    void ShakeCam(float pow, float time);
    /// The shake of a blast or a cannon this far away.
    void ShakeFrom(float distance);

    Ref<RigCamera> virtualCamera;

private:
    void OnStart() override;

    Routine StopShake(std::function<void()> action, float t);
    void DropTarget();

    Ref<FramingGroup> group;
    Ref<Transform> curT;  ///< Of the framed target, which may lose its own while it fades.
    Tween fade;
    Ref<Transform> decal;
    Task cor;
};

}  // namespace tolvane
