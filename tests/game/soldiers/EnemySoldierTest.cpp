/*
 * Pits enemy soldiers against the fighter in a running battle and checks how they approach, shoot,
 * recover from stuns, take damage and die. The fixture starts the battle, keeps the fighter from
 * acting and gives him 10000 hp, so he outlasts the shooting. Post then spawns the soldier under
 * test, and it has to run before Where, Gap or ShotsIn, which read the soldier it sets. The tests
 * change the soldier, the hub or the settings by hand, let frames pass, and compare what is left.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/Death.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/enemies/Weapon.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

class EnemySoldierTest : public BattleTest {
protected:
    EnemySoldierTest() {
        // Fighter and HoldFire reach the player through GameLogic::init, so the battle has to be
        // built before them.
        StartBattle();
        HoldFire();
        Fighter().hp = Fighter().maxHp = 10000.0f;
    }

    void Post(Vec3 position, std::string_view kind = "rifleman") {
        soldier = Place<EnemySoldier>(Concat("enemies/", kind), position);
        // A placed copy starts with the next frame, so this step lets the soldier start before a
        // test touches him.
        Step();
    }

    Vec3 Where() const { return soldier->transform->Position(); }
    float Gap() const { return Distance(Where(), Fighter().transform->Position()); }

    /// Counts from a bottomless magazine.
    int ShotsIn(Seconds duration) {
        constexpr int kPlenty = 1000;
        // Refilled at each call, so the drop counts the shots of this call alone. A reload during
        // the run would spoil the count.
        soldier->weapon->bulletsInMagazine = kPlenty;
        Run(duration);
        return kPlenty - soldier->weapon->bulletsInMagazine;
    }

    Ref<EnemySoldier> soldier;
};

TEST_F(EnemySoldierTest, EveryKindIgnoresADistantPlayerThenClosesInAndHitsHim) {
    for (const std::string_view kind : {"rifleman", "scout", "breacher", "heavy"}) {
        SCOPED_TRACE(kind);
        // The previous round left the fighter at {3, 0, 8}, where the next soldier would notice
        // him at once.
        MoveFighter(kZero);
        Post({0, 0, 25}, kind);
        Run(3s);
        EXPECT_THAT(Where(), IsNear({0, 0, 25}, 0.2f));

        MoveFighter({3, 0, 8});
        const float before = Fighter().hp;
        Run(20s);
        EXPECT_LE(Gap(), soldier->weapon->distance);
        EXPECT_LT(Fighter().hp, before - 25.0f);
        // Otherwise he would go on shooting through the next round, and that kind could pass on
        // his hits.
        soldier->entity->Destroy();
    }
}

TEST_F(EnemySoldierTest, HeFiresOnATargetFarAboveHim) {
    // The agent is switched off so that the fighter can be held 5 above the level ground, where
    // the navigation surface does not reach.
    Fighter().entity->Get<NavAgent>()->SetEnabled(false);
    Fighter().transform->SetPosition({0, 5, 0});
    Post({0, 0, 6});
    EXPECT_GT(ShotsIn(5s), 0);
}

TEST_F(EnemySoldierTest, HeBacksAwayFromATargetThatIsTooCloseAndAStunDoesNotLeaveHimSlow) {
    Post({0, 0, 1.5f});
    // Read while his speed is still unhalved. Backing away halves it, and the stun has to give
    // back this value within two frames.
    const float speed = soldier->meshAgent->speed;
    ASSERT_TRUE(RunUntil([&] { return Gap() > 2.2f; }, 5s));
    EXPECT_FLOAT_EQ(soldier->meshAgent->speed, speed / 2);
    soldier->Stun(kZero, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(soldier->meshAgent->speed, speed);
}

TEST_F(EnemySoldierTest, ALaterStunTakesThePlaceOfAnEarlierOne) {
    Post({0, 0, 8});
    Run(3s);
    const int usual = ShotsIn(11s);

    soldier->Stun(kZero, 2.0f);
    Run(1s);
    // The first stun would end 1 s into the next window and the second ends after 4 s. A leftover
    // end of the first would therefore show up as shots or a cleared flag within the 3.9 s.
    soldier->Stun(kZero, 4.0f);
    EXPECT_EQ(ShotsIn(3.9s), 0);
    EXPECT_TRUE(soldier->animator->GetBool("Blinded"));
    EXPECT_EQ(ShotsIn(2s), 0);  // He has to look round and take aim first.
    EXPECT_FALSE(soldier->animator->GetBool("Blinded"));
    // Eleven seconds again, as for the usual count. One shot of difference is allowed, as the two
    // windows need not begin at the same point of his firing rhythm.
    EXPECT_NEAR(ShotsIn(11s), usual, 1);
}

TEST_F(EnemySoldierTest, KilledInTheFrameOfAStunHeIsNotBlinded) {
    Post({0, 0, 8});
    soldier->Stun(kZero, 2.0f);
    // No frame passes between the stun and the death, and the three steps after it give a late
    // effect of the stun time to show.
    soldier->GetDmg(1000, kZero);
    Step(3);
    EXPECT_FALSE(soldier->animator->GetBool("Blinded"));
}

TEST_F(EnemySoldierTest, HeFiresOnAnAllyInRangeThoughThePlayerIsNearer) {
    const Ref<NPC> ally = Place<NPC>("allies/ally", {8, 0, 6});
    Step();
    ally->ActivateNPC(NPC::NpcStage::ally, Hub().player);
    // Without speed or attack distance the ally stays a passive target. He stands 8 from the
    // soldier and the player 6, so choosing the nearest would pick the player.
    ally->agent->speed = ally->attackDist = 0.0f;
    ally->hp = ally->maxHp = 10000.0f;
    Post({0, 0, 6});
    Run(10s);
    EXPECT_LT(ally->hp, ally->maxHp);
    EXPECT_EQ(Fighter().hp, Fighter().maxHp);
}

TEST_F(EnemySoldierTest, LuredTooFarHeRunsBackToHisPostAndWatchesAgain) {
    Post({0, 0, 17.5f});
    soldier->maxDistance = 2.0f;
    // At z = 12 he is 5.5 from his post, well past the maxDistance of 2.
    ASSERT_TRUE(RunUntil([&] { return Where().z < 12.0f; }, 6s));
    MoveFighter({0, 0, -15});
    Run(6s);
    EXPECT_THAT(Where(), IsNear({0, 0, 17.5f}, 0.5f));
    EXPECT_FLOAT_EQ(soldier->meshAgent->speed, 3.5f);

    // This is 7.5 from his post, so shots show that he has taken up his watch again.
    MoveFighter({0, 0, 10});
    EXPECT_GT(ShotsIn(4s), 0);
}

TEST_F(EnemySoldierTest, HeStandsDownWhenThePlayerDiesUntilHeIsReset) {
    Post({0, 0, 17});
    Run(5s);
    soldier->Stun(kZero, 2.0f);
    Step(2);
    Hub().e_gameOver.Raise(DamageSource::shootFail);
    // The 2 s stun runs out within these 10 s, and its end must not set him fighting again.
    EXPECT_EQ(ShotsIn(10s), 0);
    EXPECT_THAT(Where(), IsNear({0, 0, 17}, 0.5f));

    Hub().ReloadEnemyes();
    EXPECT_GT(ShotsIn(6s), 0);
}

TEST_F(EnemySoldierTest, ABerserkerHuntsFromAfarAndLeavesWhenTheBattleIsOff) {
    Post({0, 0, 55});
    soldier->BerserkToTarget(Hub().player);
    ASSERT_TRUE(RunUntil([&] { return Gap() < 13.0f; }));
    soldier->BattleMode(false);
    // The reference turns false once his entity is destroyed.
    EXPECT_TRUE(RunUntil([&] { return !soldier; }, 8s));
}

TEST_F(EnemySoldierTest, AHardRunMakesHimTougherAndQuicker) {
    // Set before the soldier is spawned, as his figures are read one frame after he starts.
    Data().settings->hardMode = true;
    Post({0, 0, 30});
    EXPECT_FLOAT_EQ(soldier->hp, 120.0f);
    EXPECT_FLOAT_EQ(soldier->meshAgent->speed, 3.5f * 1.55f);
    EXPECT_EQ(soldier->weapon->dmg, (Vec2{10, 16}));
    EXPECT_FLOAT_EQ(soldier->weapon->delay, 0.85f);
}

TEST_F(EnemySoldierTest, ArmourTakesWholeHitsAndOnlyTheKillingHitCounts) {
    Post({0, 0, 30}, "heavy");
    EXPECT_FALSE(soldier->GetDmg(100, kZero));
    EXPECT_FALSE(soldier->weapon->dropped);
    // This hit uses up the armour, which makes him drop the weapon, but what is left of it does
    // not carry over to his hp.
    EXPECT_FALSE(soldier->GetDmg(500, kZero));
    EXPECT_TRUE(soldier->weapon->dropped);
    EXPECT_EQ(soldier->hp, soldier->maxHp);
    Run(3s);
    EXPECT_NEAR(soldier->weapon->transform->Position().y, 0.2f, 0.3f);

    // Leaves him 1 hp. The next hit kills and returns true, and a hit on the dead man returns
    // false and adds no second kill.
    EXPECT_FALSE(soldier->GetDmg(soldier->hp - 1, kZero));
    EXPECT_TRUE(soldier->GetDmg(1, kZero));
    EXPECT_FALSE(soldier->GetDmg(1, kZero));
    EXPECT_EQ(Hub().enemyKilled.Count(), 1);
    EXPECT_FALSE(GUI::inst->hpBars.Contains(soldier->hpBar));
}

TEST_F(EnemySoldierTest, WithoutRagdollsHeFallsByTheSideAndDistanceOfTheBlast) {
    Data().settings->useRB = false;
    const struct {
        float ahead;
        int pose;
    } cases[] = {{-1, 1}, {1, 2}, {0, 2}, {3, 3}, {-3, 4}};
    // The blast lies this far ahead of him, or behind if negative. At 1 he takes pose 2 or 1, at 3
    // pose 3 or 4, and a blast right on him counts as ahead.
    for (const auto& [ahead, pose] : cases) {
        Post({0, 0, 30});
        soldier->GetDmg(1000, Where() + soldier->transform->Forward() * ahead);
        EXPECT_EQ(soldier->animator->GetInt("Die"), pose) << ahead;
    }
}

TEST_F(EnemySoldierTest, HisRagdollIsThrownFromTheBlastAndFreezesWhereItLies) {
    EXPECT_THAT(DeathPush({0, 0, 2}, kZero, 18), IsNear({0, 18.75f, 50}));
    // With the body and the blast at one point there is no direction to push in, so the whole 50
    // goes upward.
    EXPECT_THAT(DeathPush(kOne, kOne, 18), IsNear({0, 50, 0}));

    Post({0, 0, 30});
    // The blast is 1.5 to the -x side, so the trunk has to come to rest on the +x side.
    soldier->GetDmg(1000, {-1.5f, 0, 30});
    Run(8s);
    const Ref<Doll_Controller> doll = soldier->entity->GetInChildren<Doll_Controller>();
    ASSERT_EQ(doll->bodyes.Count(), 9);
    // The lower bone of each limb hangs from its upper one, and the rest from the trunk.
    const int parents[] = {-1, 0, 1, 0, 3, 0, 5, 0, 7};
    for (int bone = 0; bone < 9; ++bone) {
        const Entity& part = *doll->myBones[bone]->entity;
        const Ref<CharacterJoint> joint = part.Get<CharacterJoint>();
        // The trunk is tested first, so its parent of -1 is never used as an index.
        EXPECT_EQ(joint ? joint->connectedBody : nullptr, bone == 0 ? nullptr : doll->bodyes[parents[bone]])
            << bone;
        EXPECT_TRUE(part.Get<CapsuleCollider>()) << bone;
    }
    EXPECT_TRUE(std::ranges::all_of(doll->bodyes, [](Ref<Body> body) { return body->IsKinematic(); }));
    const Vec3 trunk = doll->GetBodyTransform()->Position();
    EXPECT_GT(trunk.x, 1.0f);
    EXPECT_NEAR(trunk.y, 0.4f, 0.4f);
}

TEST_F(EnemySoldierTest, ABodyBehindTheHubIsClearedAway) {
    Post({8, 0, -10});
    // Fetched while he is alive, so that the reference can be watched until the body is removed,
    // between 4.5 and 5 s after his death.
    const Ref<Doll_Controller> doll = soldier->entity->GetInChildren<Doll_Controller>();
    soldier->GetDmg(1000, Where());
    Run(4.5s);
    EXPECT_TRUE(doll);
    Run(0.5s);
    EXPECT_FALSE(doll);
}

}  // namespace
}  // namespace tolvane
