/*
 * Plays short battles in simulated time to check how allies are collected, take their places,
 * throw, level up, use cover and die. A test begins with captives in a zone or with one ally
 * already activated, then moves the fighter, raises Hub events or deals damage. It lets time run
 * and reads the state of the allies, the covers and the Hub. The helpers that need an ally or a
 * battle rely on one of the two starting helpers having run first.
 */
#include "engine/animation/Animator.h"
#include "game/core/battle/Defensive.h"
#include "game/world/allies/NPC.h"
#include "game/world/allies/NPCZone.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

class AlliesTest : public BattleTest {
protected:
    // The same spot is written out in the level text of StartWithCaptives, so the two must change
    // together.
    static constexpr Vec3 kZone{0, 0, 10};
    static constexpr int kFlinchLayer = 2;

    void StartWithCaptives(int count) {
        StartBattle(Concat(
            "[{ template: level/captives, position: [0, 0, 10], components: { NPCZone: { count: ", count,
            " } } }]"));
        zone = Find<NPCZone>("Captives");
    }

    /// An ally who has taken his place, 2 to the left of a fighter who holds his fire.
    Ref<NPC> StartWithAlly() {
        StartBattle();
        // With the fighter's own fire off, the grenades and kills that a test sees can be put down
        // to the ally.
        HoldFire();
        const Ref<NPC> ally = Place<NPC>("allies/ally", {-2, 0, 0});
        Step();
        ally->ActivateNPC(NPC::NpcStage::ally, Hub().player);
        return ally;
    }

    /// A target that neither moves nor fights back.
    static Ref<Target> PlaceDummy(Vec3 position) {
        const Ref<Entity> dummy = Entity::Create("Dummy");
        dummy->transform->SetPosition(position);
        return dummy->Add<Target>([](Target& target) { target.hp = 100; });
    }

    /// Runs, and counts the grenades that leave anyone's hand.
    int CountThrows(Seconds duration) {
        int throws = 0;
        for (float time = 0; time < duration.count(); time += frameTime) {
            const int before = FlyingGrenades();
            Step();
            // Only rises are added up, so a grenade that blows up does not cancel an earlier
            // throw: counts of 0, 1, 0, 1 make two throws.
            throws += std::max(FlyingGrenades() - before, 0);
        }
        return throws;
    }

    Ref<Defensive> TakeCover(Ref<NPC> ally) {
        const Ref<Defensive> cover = Place<Defensive>("covers/sandbags", {-4, 0, 3});
        Step(2);
        // Stands in for the player taking cover, which is what sends the ally to his own.
        Hub().e_playerInDef.Raise(true);
        // ASSERT_TRUE cannot be used here, as it needs a function that returns void.
        EXPECT_TRUE(RunUntil([&] { return ally->inDef; }, 5s));
        return cover;
    }

    Ref<NPCZone> zone;
};

TEST_F(AlliesTest, CaptivesJoinAfterAnUnbrokenStayAndTheFifthGetsNoPlace) {
    StartWithCaptives(5);
    MoveFighter(kZone);
    Run(1.8s);
    MoveFighter(kZero);
    Run(0.2s);
    MoveFighter(kZone);
    // Both stays together make 3.6 s, yet nobody may join: leaving starts the wait again. The
    // further 0.4 s makes 2.2 s without a break, which is enough.
    Run(1.8s);
    EXPECT_FALSE(zone->collected);

    Run(0.4s);
    EXPECT_TRUE(zone->collected);
    List<int> places;
    for (const Ref<NPC>& ally : zone->myNPCs) {
        places.push_back(ally->num);
    }
    // There are four places. The fifth captive is collected too, but gets -1 and stays out of
    // myAlly.
    EXPECT_THAT(places, ElementsAre(1, 2, 3, 4, -1));
    EXPECT_EQ(Hub().myAlly.Count(), 4);
}

TEST_F(AlliesTest, CaptivesDoNotStandInEachOther) {
    StartWithCaptives(8);
    Run(3s);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < i; ++j) {
            EXPECT_GT(
                Distance(zone->myNPCs[i]->transform->Position(), zone->myNPCs[j]->transform->Position()),
                0.8f);
        }
    }
}

TEST_F(AlliesTest, ACaptiveWhoWasKilledIsLeftBehind) {
    StartWithCaptives(3);
    zone->myNPCs[0]->GetDmg(1000, kZero);
    Run(1s);
    // The first captive has been dead for a second by now, while this one dies just before the
    // fighter arrives, so both an old and a fresh death are covered.
    zone->myNPCs[1]->GetDmg(1000, kZero);
    MoveFighter(kZone);
    ASSERT_TRUE(RunUntil([&] { return zone->collected; }));
    EXPECT_THAT(Hub().myAlly, ElementsAre(zone->myNPCs[2]));
}

TEST_F(AlliesTest, TheFormationTurnsWithThePlayer) {
    StartWithCaptives(4);
    MoveFighter(kZone);
    ASSERT_TRUE(RunUntil([&] { return zone->collected; }));
    MoveFighter({10, 0, 20});
    Fighter().transform->SetEulerAngles({0, 90, 0});
    for (const Ref<NPC>& ally : Hub().myAlly) {
        ally->UpdatePosition();
    }
    Run(7s);
    // Facing +x after the turn, the places are 2 to the left, right, back and front. The first,
    // (-2, 0, 0) before the turn, becomes (0, 0, 2) and so {10, 0, 22}.
    const Vec3 places[] = {{10, 0, 22}, {10, 0, 18}, {8, 0, 20}, {12, 0, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(Hub().myAlly[i]->transform->Position(), IsNear(places[i], 0.6f)) << "place " << i + 1;
    }
}

TEST_F(AlliesTest, HeThrowsEveryFourSecondsUntilTheTargetIsDead) {
    StartWithAlly();
    const Ref<Target> dummy = PlaceDummy({-2, 0, 10});
    ASSERT_EQ(CountThrows(2.9s), 0);
    // At 4 s apart, three throws fit into this window if the first comes between 2.9 s and 5.4 s
    // after the start.
    EXPECT_EQ(CountThrows(10.5s), 3);

    dummy->hp = 0;
    EXPECT_EQ(CountThrows(10s), 0);
}

TEST_F(AlliesTest, HisGrenadesKillAndEarnHimTheExperience) {
    const Ref<NPC> ally = StartWithAlly();
    const Ref<Target> soldier = Place<Target>("enemies/rifleman", {-2, 0, 9});
    soldier->entity->Get<NavAgent>()->isStopped = true;
    // Gives both enough health to outlast the soldier's fire.
    ally->hp = Fighter().hp = 10'000;
    ASSERT_TRUE(RunUntil([&] { return !soldier->IsAlive(); }, 20s));
    EXPECT_EQ(ally->npcExp, soldier->expAdd);
}

TEST_F(AlliesTest, EachLevelCostsTenMoreAndMakesHimStronger) {
    const Ref<NPC> ally = StartWithAlly();
    const float damage = ally->dmgMultiplyer;
    ally->AddExp(45);
    // The first level costs 20, which leaves 25 of the 45. The next 45 make 70, which pays 30 and
    // then 40 and leaves 0 at level 4.
    EXPECT_EQ(std::pair(ally->npcLevel, ally->npcExp), std::pair(2, 25));
    ally->AddExp(45);
    EXPECT_EQ(std::pair(ally->npcLevel, ally->npcExp), std::pair(4, 0));
    // Three levels at a tenth more each: 1.1 * 1.1 * 1.1 = 1.331.
    EXPECT_FLOAT_EQ(ally->dmgMultiplyer, damage * 1.331f);
    EXPECT_FLOAT_EQ(ally->attackDist, 12 * 1.331f);
}

TEST_F(AlliesTest, FromACoverHeThrowsFurther) {
    const Ref<NPC> ally = StartWithAlly();
    // Sight is widened so that reach alone decides. The dummy is 15 away, beyond the basic 12, and
    // still about 12.2 from the cover's own position.
    ally->visionDist = 30;
    PlaceDummy({-2, 0, 15});
    EXPECT_EQ(CountThrows(6s), 0);
    TakeCover(ally);
    EXPECT_EQ(CountThrows(5s), 1);
}

TEST_F(AlliesTest, ACoverTakesHisHitsUntilItBreaks) {
    const Ref<NPC> ally = StartWithAlly();
    const Ref<Defensive> cover = TakeCover(ally);
    ally->GetDmg(60, kZero);
    ally->GetDmg(60, kZero);
    // The cover goes from 100 to 40 to -20. The hit that breaks it is absorbed whole, so the ally
    // keeps his 100 until the third hit.
    EXPECT_EQ(std::tuple(ally->hp, ally->inDef, cover->hp), std::tuple(100.0f, false, -20.0f));
    ally->GetDmg(60, kZero);
    EXPECT_EQ(ally->hp, 40);
}

TEST_F(AlliesTest, ACoverThatSomeoneElseBrokeSheltersNobody) {
    const Ref<NPC> ally = StartWithAlly();
    TakeCover(ally)->GetHit(1000);
    ally->GetDmg(60, kZero);
    EXPECT_EQ(ally->hp, 40);
}

TEST_F(AlliesTest, HeGivesUpTheRunToCoverWhenThePlayerLeavesHis) {
    const Ref<NPC> ally = StartWithAlly();
    const Ref<Defensive> cover = Place<Defensive>("covers/sandbags", {-4, 0, 3});
    Hub().e_playerInDef.Raise(true);
    // The cover is taken as soon as he sets out, so this stops him while he is still running.
    // Turning back has to free it again.
    ASSERT_TRUE(RunUntil([&] { return cover->busy; }));
    Hub().e_playerInDef.Raise(false);
    Run(4s);
    EXPECT_FALSE(ally->inDef);
    EXPECT_FALSE(cover->busy);
}

TEST_F(AlliesTest, HeFlinchesAtEveryHitInTheOpenTheOneThatKillsHimToo) {
    const Ref<NPC> ally = StartWithAlly();
    const Ref<Animator> body = ally->anim;
    // The two hits add up to exactly his 100, so the second one is the one that kills.
    for (const float amount : {40.0f, 60.0f}) {
        Run(1s);
        ally->GetDmg(amount, kZero);
        Step();
        EXPECT_EQ(body->StateName(kFlinchLayer), "Flinch") << amount;
    }
    EXPECT_FALSE(ally->IsAlive());
}

TEST_F(AlliesTest, HeDiesInMidAimAndLeavesOnlyHisBody) {
    const Ref<NPC> ally = StartWithAlly();
    // Held separately because the ally's component disappears after his death while the entity
    // remains.
    const Ref<Entity> body = ally->entity;
    PlaceDummy({-2, 0, 10});
    Run(2.9s);
    ally->GetDmg(100, kZero);
    EXPECT_TRUE(Hub().myAlly.empty());
    EXPECT_EQ(CountThrows(5s), 0);
    EXPECT_FALSE(ally);
    EXPECT_FALSE(body->Get<Collider>());
}

}  // namespace
}  // namespace tolvane
