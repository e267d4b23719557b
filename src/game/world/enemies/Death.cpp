/*
 * Works out from the place of a blast how a body goes down: a direction and impulse for a ragdoll,
 * or a numbered pose for an animated fall.
 */
#include "game/world/enemies/Death.h"

#include "game/ui/battle/GUI.h"
#include "game/ui/battle/HpBar.h"

namespace tolvane {
namespace {

constexpr float kLift = 0.75f;
constexpr float kShortestRange = 0.5f;
constexpr float kPush = 50.0f;
constexpr float kCloseBlast = 2.0f;  ///< A blast within this throws him down; one further off topples him.

constexpr int kFallOnFace = 1;
constexpr int kFallOnBack = 2;
constexpr int kToppleBack = 3;
constexpr int kToppleForward = 4;

}  // namespace

Vec3 BlastDirection(Vec3 position, Vec3 fromPos, float range) {
    // The lift is 0.75 for a range of 1 or more, and grows to 1.5 at 0.5 or less.
    return position - fromPos + kUp * (kLift / std::clamp(range, kShortestRange, 1.0f));
}

Vec3 DeathPush(Vec3 position, Vec3 fromPos, float range) {
    const float gap = Distance(position, fromPos);
    // Dividing by the gap makes the outward push 50 at any distance, while the lift fades: 5 away
    // at range 1, it adds 7.5. A tiny gap is caught first, as it can't be divided by.
    return gap < kShortestVector ? kUp * kPush : BlastDirection(position, fromPos, range) * (kPush / gap);
}

int DeathPose(const Transform& body, Vec3 fromPos) {
    const Vec3 position = body.Position();
    const bool far = Distance(position, fromPos) > kCloseBlast;
    if (IsBehind(body, fromPos)) {
        return far ? kToppleForward : kFallOnFace;
    }
    return far ? kToppleBack : kFallOnBack;
}

bool IsBehind(const Transform& body, Vec3 point) {
    return Dot(point - body.Position(), body.Forward()) < 0.0f;
}

void RetireBar(HpBar& bar) {
    bar.Hide();
    bar.alive = false;
    GUI::inst->hpBars.Remove(Ref<HpBar>(&bar));
}

}  // namespace tolvane
