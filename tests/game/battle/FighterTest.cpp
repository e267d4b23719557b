/*
 * Plays short battles and checks how the fighter walks, takes hits, uses covers, heals and learns
 * skills. The tests drive him with keys and direct calls, let game time pass in Run, Step or
 * RunUntil, and then read his components and the shared game data. Equipment has to be in that
 * data before StartBattle for its bonuses to count in the battle. The fixture's helpers start from
 * wherever he stands, so walks can follow one another within a test.
 */
#include "apps/allocations/Allocations.h"
#include "engine/input/Input.h"
#include "game/core/battle/Defensive.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/PauseGameWin.h"
#include "tests/game/battle/Dummy.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

using enum SkillSO::SkillType;

class FighterTest : public BattleTest {
protected:
    /// Answers how far he got.
    float Walk(Key key, Seconds time) {
        // The answer is the straight line from start to end, so a walk that something blocks gives
        // a small number, however long the key was held.
        const Vec3 start = Position();
        Input::PushKey(key, true);
        Run(time);
        Input::PushKey(key, false);
        // One frame with the key up lets the release take effect before the position is read.
        Step();
        return (Position() - start).Length();
    }

    // The cover stands 4 ahead along kForward, the way W leads. Whether he really entered it is
    // left to the caller to check.
    Ref<Defensive> WalkIntoCover(std::string_view kind = "covers/sandbags") {
        const Ref<Defensive> cover = Place<Defensive>(kind, Position() + kForward * 4);
        Walk(Key::W, 2s);
        return cover;
    }

    static Vec3 Position() { return Fighter().transform->Position(); }
    static void Hit(float amount) { Movement().GetHit(amount, DamageSource::shootFail); }

    static void Learn(SkillSO::SkillType type, int times = 1) {
        // The type has to be in mySkills, because the search result is dereferenced directly.
        const SkillSO& skill = *std::ranges::find(Data().skills->mySkills, type, &SkillSO::myType);
        for (int pick = 0; pick < times; ++pick) {
            Fighter().AddSkill(skill);
        }
    }
};

TEST_F(FighterTest, HeWalksWhereTheStickPointsAndIsOutlinedBehindAWall) {
    // The wall spans x from 4 to 12 and z from -2.5 to -1.5. After 0.3s he has not reached it, at
    // x 9 it hides him, and on the way toward -z its face stops him before he has gone 1.3.
    StartBattle(
        "[{ name: Wall, layer: Obstacles, position: [8, 5, -2], components: { BoxCollider: { size: [8, 10, "
        "1] } } }]");
    const Ref<Outline> outline = Fighter().entity->Get<Outline>();
    Input::PushKey(Key::D, true);
    Run(0.3s);
    EXPECT_TRUE(Movement().audioSource->IsPlaying());
    EXPECT_FALSE(outline->IsEnabled());
    Walk(Key::D, 1.2s);
    EXPECT_THAT(Position(), IsNear({9, 0, 0}, 0.5f));
    EXPECT_THAT(Fighter().transform->Forward(), IsNear(kRight));
    EXPECT_TRUE(outline->IsEnabled());

    EXPECT_LT(Walk(Key::S, 1s), 1.3f);
    EXPECT_FALSE(Movement().audioSource->IsPlaying());
}

TEST_F(FighterTest, WalkingAllocatesNothing) {
    StartBattle();
    Walk(Key::W, 5s);
    // The key is already held when the count is taken, so neither pushing nor releasing it falls
    // into the measured second. The walking before that leaves one-time allocations out of the
    // count.
    Input::PushKey(Key::W, true);
    Run(1s);
    const std::size_t before = AllocationCount();
    Run(1s);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(FighterTest, AWindowThatOpensWhileHeAimsGivesHimBackHisFullStride) {
    StartBattle();
    // His pace before the aim is the measure for the last line.
    const float stride = Walk(Key::W, 1s);
    Attack().PrepareScopre();
    Attack().Scope({});
    ASSERT_TRUE(RunUntil([] { return Clock::Scale() == 0.05f; }, 5s));

    // Closing the window puts the time right outright; the aim that goes on after it must not slow him.
    PauseGameWin& pause = *GUI::inst->pauseWin;
    pause.ShowPauseMenu(true);
    Run(0.5s);
    pause.ShowPauseMenu(false);
    Run(0.5s);
    Attack().CancelAim();
    Run(1s);
    EXPECT_EQ(Clock::Scale(), 1.0f);
    EXPECT_EQ(Clock::FixedStep(), 0.02f);
    EXPECT_NEAR(Walk(Key::W, 1s), stride, 0.1f);
}

TEST_F(FighterTest, EquipmentAddsHealthArmourAndSpeed) {
    Data().items->playerHP = 40;
    Data().items->playerArmor = 50;
    Data().items->playerSpeed = 20;
    StartBattle();
    // 100 health and 40 from the equipment make 140. An armour of 50 turns the hit of 30 into 20,
    // as dividing by 1.5 does, which leaves 120.
    Hit(30);
    EXPECT_FLOAT_EQ(Fighter().hp, 120);
    EXPECT_FLOAT_EQ(Movement().moveSpeed, Movement().maxMoveSpeed * 1.2f);
}

TEST_F(FighterTest, ACoverTakesTheHitsUntilItCollapsesAndHisBonusesComeBack) {
    Data().items->playerSpeed = 20;
    StartBattle();
    Learn(MoveSpeed);
    const Ref<Defensive> cover = WalkIntoCover();
    ASSERT_EQ(Movement().defensive, cover);
    EXPECT_TRUE(cover->busy);
    // Inside a cover the speed is half the maximum, and neither the equipment nor the skill
    // counts.
    EXPECT_FLOAT_EQ(Movement().moveSpeed, Movement().maxMoveSpeed / 2);

    Hit(60);
    // The bar shows the share that is left: 60 of 100 are gone, so it stands at 0.4. The next 40
    // bring the cover down without touching his own health.
    EXPECT_FLOAT_EQ(cover->hpBar->LocalScale().y, 0.4f);
    Hit(40);
    EXPECT_EQ(Fighter().hp, 100);
    EXPECT_FALSE(Movement().defensive);
    EXPECT_TRUE(Hub().allDefs.empty());
    EXPECT_FALSE(cover->GetHit(1));
    // The two bonuses multiply: 20% from the equipment, then 10% from the skill.
    EXPECT_FLOAT_EQ(Movement().moveSpeed, Movement().maxMoveSpeed * 1.2f * 1.1f);
    EXPECT_GT(Walk(Key::W, 1s), 5);
}

TEST_F(FighterTest, BarrelsThatAnotherBreaksTurnHimOutAndStayInTheWay) {
    StartBattle();
    const Ref<Defensive> cover = WalkIntoCover("covers/barrels");
    // The hit goes to the cover directly and not through the fighter, so he has to be turned out
    // by the cover itself. That the next hit costs him 10 shows that he is out.
    EXPECT_TRUE(cover->GetHit(cover->hp));
    Hit(10);
    EXPECT_EQ(Fighter().hp, 90);
    EXPECT_LT(Walk(Key::W, 1s), 0.2f);
}

TEST_F(FighterTest, HeLeavesACoverByWalkingAndNobodyElseEntersThroughItsTrigger) {
    StartBattle();
    const Ref<Defensive> cover = WalkIntoCover();
    Walk(Key::S, 1.5s);
    // The dummy has a collider on the Character layer, just as someone walking in would, yet the
    // cover must stay free.
    Dummy::At(cover->hpBar->Position(), 0);
    Run(0.2s);
    EXPECT_FALSE(Movement().defensive);
    EXPECT_FALSE(cover->busy);
}

TEST_F(FighterTest, AKnockDownHoldsHimWhateverHappensToHisCover) {
    StartBattle();
    Movement().PlayerTakeDown(3000);
    // Word that he has left a cover must not put him back on his feet early.
    Movement().InDef(false, nullptr);
    EXPECT_LT(Walk(Key::W, 2.4s), 0.01f);
    EXPECT_GT(Walk(Key::W, 1s), 3);

    Movement().PlayerTakeDown(1000);
    // He dies while he lies there, and getting up must not clear the death animation.
    Hit(100);
    Run(1s);
    EXPECT_NE(Movement().anim->GetInt("Die"), 0);
}

TEST_F(FighterTest, HealingMendsTheLivingButOnlyAReviveRaisesTheDead) {
    StartBattle();
    Hit(90);
    Learn(RecoveryHP);
    Run(7s);
    // The hit leaves 10 and the recovery gives 50 back. The regeneration then adds 1 a second, so
    // 3 seconds make 63.
    EXPECT_FLOAT_EQ(Fighter().hp, 60);
    Learn(RegenHP);
    Run(3s);
    EXPECT_FLOAT_EQ(Fighter().hp, 63);

    // Without its subscribers, the end of the game sets nothing off when he dies below.
    Hub().e_gameOver.Clear();
    // The recovery is learned just before the deadly hit, so it is still due when he is dead and
    // must not raise him.
    Learn(RecoveryHP);
    Hit(63);
    Run(6s);
    EXPECT_FALSE(Fighter().IsAlive());

    const Ref<Dummy> dummy = Dummy::At({0, 0, 12});
    Fighter().Ressurect();
    Run(0.6s);
    EXPECT_EQ(Fighter().hp, 100);
    // His collider stays off at first after the revive, and is back by the time his grenade has
    // hit the dummy.
    EXPECT_FALSE(Fighter().myCollider->IsEnabled());
    EXPECT_TRUE(RunUntil([&] { return dummy->hits > 0; }, 8s));
    EXPECT_TRUE(Fighter().myCollider->IsEnabled());
}

TEST_F(FighterTest, SkillsAddUpToTheirLimitsAndOnlyLastingOnesAreListed) {
    StartBattle();
    const Ref<Defensive> cover = Place<Defensive>("covers/sandbags", {8, 0, 8});
    Hit(50);
    Learn(Hp);
    EXPECT_FLOAT_EQ(Fighter().maxHp, 110);
    // A higher maximum keeps the share of health: 50 of 100 becomes 55 of 110.
    EXPECT_FLOAT_EQ(Fighter().hp, 55);
    for (const auto type : {Armor, Dmg, Distance}) {
        Learn(type, 15);
    }
    // Fifteen picks take each of the three multipliers to its limit of 2. They are packed into one
    // vector to be compared at once.
    EXPECT_THAT(Vec3(Movement().armor, Attack().dmgMultiplyer, Attack().explosionDistMultiplayer),
                IsNear(kOne * 2));

    Learn(Money);
    Learn(Fortifications, 2);
    Run(1.2s);
    EXPECT_FLOAT_EQ(cover->hp, 115);
    EXPECT_GE(Fighter().moneyCollected, 10);
    // One Hp, three times fifteen and two Fortifications are listed. Picks beyond a limit still
    // count, while Money works at once and is left out.
    EXPECT_EQ(Fighter().mySkills.Count(), 1 + 45 + 2);
}

TEST_F(FighterTest, ExperienceCanRaiseSeveralLevelsAtOnce) {
    StartBattle();
    // Enough for levels 1 and 2 with 3 to spare: he ends on level 3, keeps the 3 and has a point
    // for each level gained.
    Fighter().AddExp(Data().ReqExp(1) + Data().ReqExp(2) + 3);
    EXPECT_EQ(Record().playerLevel, 3);
    EXPECT_EQ(Record().playerExp, 3);
    EXPECT_EQ(Record().playerPoints, 2);
}

}  // namespace
}  // namespace tolvane
