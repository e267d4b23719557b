#pragma once

#include <optional>

#include "engine/physics/Body.h"
#include "game/Game.h"

namespace tolvane {

namespace engine {
class Animator;
}

/// Turns a dying character's skeleton into a ragdoll, and freezes it once it lies still.
class Doll_Controller final : public Component {
public:
    /// A bone's capsule.
    struct colData {
        void Describe(Fields& fields);

        Vec3 pos;
        float rad = 0.0f;
        float hei = 0.0f;
        int dir = 1;  ///< Its axis: 0 is x, 1 is y and 2 is z.
        // How far its joint lets it turn, where the default is too stiff.
        std::optional<Vec3> minAngles;
        std::optional<Vec3> maxAngles;
    };

    void Describe(Fields& fields) override;

    /// Lets the flinch show for a moment, then takes the bones from the animator and pushes them.
    Task Collapse(Ref<Animator> animator, Vec3 pos, Vec3 pow);
    /// Gives the bones to physics, with the impulse `pow` at the point `pos`.
    void ActivateRB(Vec3 pos, Vec3 pow, bool head);
    void DeactivateRB();

    // Each of these takes its bone away from physics, to be carried until DeactivateRB puts it back.
    Ref<Transform> GetBody();
    Ref<Transform> GetLeg();
    Ref<Transform> GetFood();
    Ref<Transform> GetBodyTransform() const { return myBones[0]; }

    /// The trunk, then the upper and lower bone of each of four limbs, then any others.
    List<Ref<Transform>> myBones;
    List<Ref<Body>> bodyes;
    bool activated = false;

private:
    void GiveBody(int bone);
    void Join(int bone);
    Ref<Transform> Take(int bone, Ref<Transform> formerParent);
    Routine Settle();
    void FreezeIfStill();
    void SinkAway();

    List<colData> myDatas;
    Ref<Transform> prevTransform;
    Ref<Transform> movedTransform;
};

}  // namespace tolvane
