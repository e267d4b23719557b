/*
 * Checks what the battle's hub keeps track of: shots in flight, listed allies, targets, covers,
 * the guide line and the camera. The tests place objects at chosen distances and then ask the hub,
 * or let frames run and look at what changed. Objects join with a frame, so a Step or Run comes
 * between placing them and asking. Settings that are read on joining or at the start, such as the
 * hard mode or the screen size, are set before that.
 */
#include "engine/scene/Screen.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/battle/Pool.h"
#include "game/core/battle/TargetGroup.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/Shell.h"
#include "game/world/zones/EnemyZone.h"
#include "tests/game/battle/Dummy.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

class HubTest : public BattleTest {
protected:
    /// A shot of 10 that flies toward -z.
    static Ref<Shell> Fire(Vec3 from) {
        const Ref<Shell> shell = Pool::instance->InstantiateShell();
        shell->transform->SetPose(from, Quat::AngleAxis(180, kUp));
        shell->Activate(10, false);
        return shell;
    }

    /// One who is listed, but stays where he is.
    Ref<NPC> AddAlly(Vec3 position) {
        const Ref<NPC> ally = Place<NPC>("allies/ally", position);
        Step();
        // AddNpc answers his number in the list, or -1 when four are listed already.
        ally->num = Hub().AddNpc(ally);
        return ally;
    }

    static LineRenderer& Guide() { return *Hub().pathCreator->stepsLine; }
};

TEST_F(HubTest, ShotsHitWithinTheirReachOnTheGroundAndStandStillInAPause) {
    StartBattle();
    const float step = Data().settings->bulletSpeed;
    // A shot at 0.3 to the side hits and one at 0.46 misses, so a victim is about 0.9 across. A
    // longer step could jump over him between two frames.
    ASSERT_LT(step, 0.9f) << "shots would skip their victims";
    // This shot flies at height 2 and the next at 1. Both hit, since only the distance on the
    // ground counts.
    Fire({0.3f, 2, 4});
    Fire({0, 1, 4});
    const Ref<Shell> miss = Fire({0.46f, 1, 4});

    Clock::SetScale(0);
    Step(30);
    EXPECT_EQ(miss->transform->Position().z, 4);
    Clock::SetScale(0.05f);
    Step(20);
    // Slowed time does not slow a shot: at a scale of 0.05 it still covers a whole step each
    // frame. Only a scale of 0 stops it.
    EXPECT_NEAR(miss->transform->Position().z, 4 - 20 * step, 1e-3f);
    EXPECT_EQ(Fighter().hp, 80);
    EXPECT_THAT(Hub().allShels, testing::ElementsAre(miss));
}

TEST_F(HubTest, AlliesStopShotsAndTakeTheHitThatWouldKill) {
    StartBattle();
    const Ref<NPC> fallen = AddAlly({5, 0, 0});
    const Ref<NPC> guard = AddAlly({0, 0, 0.3f});
    // The fallen ally comes first in the list and has to be passed over when a hit is handed on.
    fallen->hp = -1;
    Fire(guard->transform->Position() + kForward * 2);
    Step(10);
    EXPECT_EQ(guard->hp, guard->maxHp - 10);

    Fighter().hp = 20;
    // A hit of 20 would take his last 20 health, so the guard takes it, on top of the 10 from the
    // shot.
    Movement().GetHit(20, DamageSource::shootFail);
    EXPECT_EQ(Fighter().hp, 20);
    EXPECT_EQ(guard->hp, guard->maxHp - 30);
}

TEST_F(HubTest, FourAlliesAreListedAndFramedAndTheFirstInRangeIsTheClosest) {
    StartBattle();
    List<Ref<NPC>> allies;
    for (const float x : {10.0f, 8.0f, 6.0f, 4.0f, 2.0f}) {
        allies.push_back(AddAlly({x, 0, 0}));
    }
    const Ref<FramingGroup> framing = Hub().targetGroup->entity->Get<FramingGroup>();
    EXPECT_EQ(allies[3]->num, 4);
    EXPECT_EQ(allies[4]->num, -1);
    EXPECT_FALSE(framing->Has(allies[4]->transform));
    // The search goes in the order of the list: 10 is beyond the range of 9, and the ally at 8
    // comes next, although others stand closer.
    EXPECT_EQ(Hub().GetClosestAlly(kZero, 9, 0), allies[1]);
    // The last argument is the least distance. Nobody stands between 8.5 and 9.
    EXPECT_FALSE(Hub().GetClosestAlly(kZero, 9, 8.5f));

    EXPECT_TRUE(framing->Has(allies[1]->transform));
    Hub().RemNpc(allies[1]);
    EXPECT_FALSE(framing->Has(allies[1]->transform));
    // Leaving makes room, and the newcomer is the fourth again.
    EXPECT_EQ(Hub().AddNpc(allies[4]), 4);
}

TEST_F(HubTest, TheClosestTargetAndCoverAreThoseThatQualify) {
    StartBattle();
    HoldFire();
    // Nearest of all, but without health it is no target.
    Dummy::At({0, 0, 2}, 0);
    const Ref<Dummy> first = Dummy::At({5, 0, 0});
    Dummy::At({-5, 0, 0});
    const Ref<Defensive> near = Place<Defensive>("covers/sandbags", {0, 0, 8});
    const Ref<Defensive> far = Place<Defensive>("covers/barrels", {0, 0, 14});
    Step();

    // Two dummies are equally far away, and the one that was placed first wins.
    EXPECT_EQ(Hub().GetClosestTarget(kZero, 17, true), Ref<ITarget>(first));
    // The range itself is excluded: a target at exactly 5 is not found within 5.
    EXPECT_FALSE(Hub().GetClosestTarget(kZero, 5, true));
    EXPECT_FALSE(Hub().GetClosestTarget(kZero, 17, false));
    // The nearest dummy is 100 away from here, too far even for a range of 500.
    EXPECT_FALSE(Hub().GetClosestTarget({105, 0, 0}, 500, true));

    EXPECT_EQ(Hub().GetClosestDef(kZero), near);
    near->NPCUse();
    EXPECT_EQ(Hub().GetClosestDef(kZero), far);
    // From here the free cover is 15 away instead of 14, which is already out of reach.
    EXPECT_FALSE(Hub().GetClosestDef({0, 0, -1}));
}

TEST_F(HubTest, AHardRunDoublesATargetsFullHealth) {
    StartBattle();
    // The mode has to be set before the dummy joins. Only the full health doubles, so the dummy
    // starts with half of it.
    Data().settings->hardMode = true;
    const Ref<Dummy> dummy = Dummy::At({0, 0, 30}, 100);
    EXPECT_EQ(dummy->maxHp, 200);
    EXPECT_EQ(dummy->hp, 100);
}

TEST_F(HubTest, TheGuideLineLeadsOnWhileThereIsNothingToAimAt) {
    StartBattle(R"([{ template: level/zone, name: First, position: [0, 0, 20], with: { length: 10 } },
                    { template: level/zone, name: Second, position: [6, 0, 45], with: { length: 10 } }])",
                "{ myZones: [First, Second] }");
    HoldFire();
    EXPECT_EQ(Find<EnemyZone>("Second")->zoneID, 1);
    Run(0.2s);
    EXPECT_THAT(Guide().Points().back(), IsNear({0, 0, 20}, 0.4f));

    const Ref<Dummy> dummy = Dummy::At({0, 0, 10});
    ASSERT_TRUE(RunUntil([] { return !Guide().IsEnabled(); }, 3.2s));
    // The zone is finished before the dummy dies, so that the line leads to the second zone when
    // it comes back.
    Find<EnemyZone>("First")->finished = true;
    dummy->hp = 0;
    ASSERT_TRUE(RunUntil([] { return Guide().IsEnabled(); }, 2.2s));
    EXPECT_THAT(Guide().Points().back(), IsNear({6, 0, 45}, 0.4f));
}

TEST_F(HubTest, AWideScreenBringsTheCameraCloser) {
    Screen::SetSize({1080, 1440});
    StartBattle();
    Run(0.1s);
    EXPECT_EQ(Hub().targetGroup->virtualCamera->composer->distance, 42);
}

}  // namespace
}  // namespace tolvane
