/*
 * Adds bodies, capsules and joints to a skeleton when its owner dies, and strips them off again
 * later. Collapse leads to ActivateRB, which builds the ragdoll, pushes the trunk and starts
 * Settle. Settle checks now and then until the corpse lies behind the GameLogic object, then calls
 * DeactivateRB and sinks it into the ground. While `activated` is set, bodyes matches myBones
 * index by index.
 */
#include "game/world/enemies/Doll_Controller.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "game/core/battle/GameLogic.h"
#include "game/world/enemies/Death.h"

namespace tolvane {
namespace {

const RegisterComponents<Doll_Controller> registered;

constexpr auto kFlinchTime = 200ms;
constexpr auto kFallTime = 2500ms;
constexpr auto kSettleCheckPeriod = 1250ms;
constexpr float kStillSpeed = 0.1f;
constexpr float kSinkDepth = 1.0f;
constexpr auto kSinkTime = 2s;

constexpr int kTrunk = 0;
constexpr int kThigh = 1;
constexpr int kShin = 2;
constexpr int kLastLimbBone = 8;

/// The lower bone of a limb hangs from the upper, and every other from the trunk.
int ParentOf(int bone) {
    // Bones 2, 4, 6 and 8 hang from 1, 3, 5 and 7. Those four, and everything from 9 on, hang from
    // 0.
    return bone % 2 == 0 && bone <= kLastLimbBone ? bone - 1 : kTrunk;
}

template <class T>
void Strip(const Transform& bone) {
    if (const Ref<T> component = bone.entity->Get<T>()) {
        component->Remove();
    }
}

}  // namespace

void Doll_Controller::colData::Describe(Fields& fields) {
    fields.Optional("pos", pos);
    fields.Required("rad", rad);
    fields.Required("hei", hei);
    fields.Optional("dir", dir);
    fields.Check(dir >= 0 && dir <= 2, "dir is 0, 1 or 2");
    fields.Optional("minAngles", minAngles);
    fields.Optional("maxAngles", maxAngles);
}

void Doll_Controller::Describe(Fields& fields) {
    fields.Required("myBones", myBones);
    fields.Required("myDatas", myDatas);
    fields.Check(!myBones.empty() && myBones.size() == myDatas.size(),
                 "a ragdoll needs at least one bone, and a capsule for each");
}

Task Doll_Controller::Collapse(Ref<Animator> animator, Vec3 pos, Vec3 pow) {
    co_await Wait(kFlinchTime);
    // An animator that stayed on would keep writing its own pose over the one physics gives the
    // bones.
    animator->SetEnabled(false);
    ActivateRB(pos, pow, false);
}

void Doll_Controller::ActivateRB(Vec3 pos, Vec3 pow, bool /*head*/) {
    if (activated) {
        return;
    }
    activated = true;
    // Refs from an earlier activation would shift the indices that Join and Take rely on.
    bodyes.clear();
    for (int bone = 0; bone < myBones.Count(); ++bone) {
        GiveBody(bone);
    }
    // Starts after the trunk, which has no parent to hang from.
    for (int bone = kTrunk + 1; bone < myBones.Count(); ++bone) {
        Join(bone);
    }
    bodyes[kTrunk]->AddImpulseAt(pow, pos);
    Settle();
}

void Doll_Controller::GiveBody(int bone) {
    Entity& part = *myBones[bone]->entity;
    bodyes.push_back(part.Add<Body>());
    part.Add<CapsuleCollider>([&data = myDatas[bone]](CapsuleCollider& capsule) {
        // Relies on Describe having checked that dir is from 0 to 2.
        capsule.SetAxis(static_cast<CapsuleAxis>(data.dir));
        capsule.SetCenter(data.pos);
        capsule.SetRadius(data.rad);
        capsule.SetHeight(data.hei);
    });
}

void Doll_Controller::Join(int bone) {
    Entity& part = *myBones[bone]->entity;
    const Ref<CharacterJoint> joint = part.Add<CharacterJoint>();
    joint->connectedBody = bodyes[ParentOf(bone)];
    joint->minAngles = myDatas[bone].minAngles.value_or(joint->minAngles);
    joint->maxAngles = myDatas[bone].maxAngles.value_or(joint->maxAngles);
    joint->enableCollision = true;
    joint->enableProjection = true;
    part.SetLayer(Layer::Named("Ragdoll"));
}

Routine Doll_Controller::Settle() {
    co_await Wait(kFallTime);
    // Also ends if something else calls DeactivateRB in the meantime. The first check comes after
    // 2.5 seconds, the next at 3.75 and then at 5.
    while (activated) {
        FreezeIfStill();
        if (IsBehind(*GameLogic::init->transform, transform->Position())) {
            // Physics has to let go before the corpse sinks, or the bodies would contest the move.
            DeactivateRB();
            co_await NextFrame();
            SinkAway();
            co_return;
        }
        co_await Wait(kSettleCheckPeriod);
    }
}

void Doll_Controller::FreezeIfStill() {
    // The trunk's speed stands for the whole corpse, and all its bodies freeze together.
    if (bodyes[kTrunk]->Velocity().Length() < kStillSpeed) {
        for (const Ref<Body>& body : bodyes) {
            body->SetKinematic(true);
        }
    }
}

void Doll_Controller::SinkAway() {
    Animate(transform).Y(transform->Position().y - kSinkDepth, kSinkTime).OnComplete([this] {
        entity->Destroy();
    });
}

void Doll_Controller::DeactivateRB() {
    if (!activated) {
        return;
    }
    activated = false;
    // Set when one of the bones was taken to be carried; it goes back under its former parent
    // before the corpse sinks and is destroyed.
    if (prevTransform && movedTransform) {
        movedTransform->SetParent(prevTransform);
        Log::Error("Object: ", movedTransform->entity->name, " / Moved To: ", prevTransform->entity->name);
    }
    for (const Ref<Transform>& bone : myBones) {
        // The joint goes first, since it depends on the body beside it.
        Strip<CharacterJoint>(*bone);
        Strip<CapsuleCollider>(*bone);
        Strip<Body>(*bone);
    }
    SetEnabled(false);
}

Ref<Transform> Doll_Controller::GetBody() {
    return Take(kTrunk, myBones[kTrunk]->Parent());
}

Ref<Transform> Doll_Controller::GetLeg() {
    return Take(kThigh, myBones[kTrunk]);
}

Ref<Transform> Doll_Controller::GetFood() {
    return Take(kShin, myBones[kShin]->Parent());
}

Ref<Transform> Doll_Controller::Take(int bone, Ref<Transform> formerParent) {
    if (activated) {
        // Physics would otherwise pull the bone away from its carrier. The other bodies stay as
        // they are, and hang from it by their joints.
        bodyes[bone]->SetKinematic(true);
    }
    // There is room to remember one carried bone at a time.
    prevTransform = formerParent;
    movedTransform = myBones[bone];
    return movedTransform;
}

}  // namespace tolvane
