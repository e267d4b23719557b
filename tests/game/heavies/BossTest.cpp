/*
 * Sets the shield boss against the player and checks his shield, movement, attacks, stun and
 * death. StartWithBoss builds him from a level template with a chosen list of abilities, so a case
 * meets volleys, barrages or neither. Waiting for a warning tells the tests when an attack has
 * begun, and timed runs from there see it land. A barrage takes the gun out of his hand and puts
 * out grenade props, so several cases check that both are put right again.
 */
#include "game/world/enemies/Boss_Shield.h"
#include "game/world/enemies/Weapon.h"
#include "tests/game/heavies/HeaviesTest.h"

namespace tolvane {
namespace {

class BossTest : public HeaviesTest {
protected:
    void StartWithBoss(float z, std::string_view abilities) {
        // A call with 30 and an empty string gives the position [0, 0, 30] and an empty ability
        // list, which leaves him with no attack to start.
        Start(Concat("[{ template: level/shield_boss, position: [0, 0, ", z,
                     "], components: { Boss_Shield: { myAbilities: [", abilities, "] } } }]"));
        boss = Find<Boss_Shield>("ShieldBoss");
        boss->BattleMode(true);
    }

    Vec3 Where() const { return boss->transform->Position().Flat(); }
    bool HoldsGun() const { return boss->weapon->transform->Parent()->entity->name == "HandR"; }

    static int Props() {
        const auto isProp = [](Ref<Model> model) {
            // The player's own grenades use the same model, so those beneath his transform are
            // left out of the count.
            return model->GetModel().Name() == "grenades/frag" &&
                   !model->transform->IsUnder(Fighter().transform);
        };
        return static_cast<int>(std::ranges::count_if(World::FindAll<Model>(), isProp));
    }

    /// Cuts a barrage short once two of its grenades are out, and sees that nothing of it is left behind.
    void CutBarrageShort(const std::function<void()>& cut) {
        StartWithBoss(12, "boss/barrage");
        // A whole barrage has three grenades, so at two it is certainly still being thrown.
        ASSERT_TRUE(RunUntil([] { return Props() == 2; }));
        cut();
        Run(3s);
        EXPECT_EQ(Props(), 0);
        EXPECT_TRUE(Warnings().empty());
        EXPECT_TRUE(HoldsGun());
    }

    Ref<Boss_Shield> boss;
};

TEST_F(BossTest, HisShieldTakesWholeHitsUntilItFalls) {
    StartWithBoss(30, "");
    EXPECT_FALSE(boss->GetDmg(299, kZero));
    EXPECT_FALSE(boss->secondWeapon->dropped);
    // The earlier 299 left the shield up. The hit that brings it down is swallowed whole, so even
    // 9000 takes nothing from his 500 hit points.
    EXPECT_FALSE(boss->GetDmg(9000, kZero));
    EXPECT_TRUE(boss->secondWeapon->dropped);
    EXPECT_EQ(boss->hp, 500);

    EXPECT_FALSE(boss->GetDmg(499, kZero));
    EXPECT_TRUE(boss->GetDmg(1, kZero));
    // He is already dead, so this hit must report false and leave the count of kills at one.
    EXPECT_FALSE(boss->GetDmg(1, kZero));
    EXPECT_EQ(Hub().enemyKilled.Count(), 1);
}

TEST_F(BossTest, AHardRunMakesHimTougherFasterAndDeadlier) {
    // Set before he is built, so that his values are scaled as he starts. Hit points double from
    // 500 to 1000, and his speed becomes 2.4 * 1.55 = 3.72.
    Data().settings->hardMode = true;
    StartWithBoss(30, "");
    EXPECT_EQ(boss->hp, 1000);
    EXPECT_FLOAT_EQ(boss->distance, 14 * 1.3f);
    EXPECT_FLOAT_EQ(boss->meshAgent->speed, 2.4f * 1.55f);
    EXPECT_EQ(boss->weapon->dmg, (Vec2{4, 7}));
}

TEST_F(BossTest, HeComesIntoRangeAndGoesHomeWhenThePlayerLeaves) {
    StartWithBoss(45, "boss/volley");
    Run(5s);
    EXPECT_THAT(Where(), IsNear({0, 0, 45}));

    MoveFighter({0, 0, 25});
    boss->BattleMode(true);
    ASSERT_TRUE(RunUntilWarned());
    // The player is now 20 away, so the boss has to walk at least 4 from his place at 45 before he
    // attacks.
    EXPECT_LE(Where().z, 41);

    boss->BattleMode(false);
    Run(5s);
    EXPECT_THAT(Where(), IsNear({0, 0, 45}, 0.2f));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BossTest, EveryBulletOfAVolleyHitsAPlayerWhoStandsInItsLane) {
    StartWithBoss(12, "boss/volley");
    // Each bullet costs exactly one point, which turns the harm into a count of hits: all 14 must
    // land.
    boss->weapon->dmg = {1, 1};
    ASSERT_TRUE(RunUntilWarned());
    Run(4.5s);
    EXPECT_EQ(Harm(), 14);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BossTest, ABarrageIsThrownWholeBeforeItGoesOff) {
    StartWithBoss(12, "boss/barrage");
    ASSERT_TRUE(RunUntilWarned());
    // All three grenades must be out by the time the first warning appears.
    EXPECT_EQ(Props(), 3);
    EXPECT_FALSE(HoldsGun());
    Run(1s);
    EXPECT_EQ(Warnings().Count(), 2);
    Run(2.5s);
    EXPECT_EQ(Props(), 0);
    EXPECT_TRUE(HoldsGun());
    EXPECT_GT(Harm(), 0);
}

TEST_F(BossTest, DeathEndsABarrageAndLeavesNoGrenades) {
    StartWithBoss(12, "boss/barrage");
    ASSERT_TRUE(RunUntil([] { return Props() == 2; }));
    // Two hits are needed, since the shield swallows the first whole and the second kills him.
    // Switching battle mode on afterwards must not set him going again.
    boss->GetDmg(kHealth, kZero);
    boss->GetDmg(kHealth, kZero);
    boss->BattleMode(true);
    EXPECT_FALSE(RunUntilWarned(10s));
    EXPECT_EQ(Props(), 0);
}

TEST_F(BossTest, ABarrageCutShortWhenThePlayerLeavesTakesItsGrenadesAway) {
    CutBarrageShort([this] { boss->BattleMode(false); });
}

TEST_F(BossTest, ABarrageCutShortWhenThePlayerFallsTakesItsGrenadesAway) {
    CutBarrageShort([] { Movement().GetHit(kHealth, DamageSource::shootFail); });
}

TEST_F(BossTest, AStunWaitsForHisAbilityAndThenHoldsHimUp) {
    StartWithBoss(12, "boss/volley");
    const auto blinded = [this] { return boss->animator->GetBool("Blinded"); };
    ASSERT_TRUE(RunUntilWarned());
    boss->Stun(kZero, 4);
    // The stun is held back while the volley runs and takes hold between 3 and 3.5 seconds after
    // it was given.
    EXPECT_FALSE(RunUntil(blinded, 3s));
    EXPECT_TRUE(RunUntil(blinded, 0.5s));
    // Lets the warnings of the old volley run out, which would otherwise be taken for a new
    // attack.
    Run(1.5s);
    EXPECT_FALSE(RunUntilWarned(4s));
    EXPECT_TRUE(RunUntilWarned(5s));
    EXPECT_FALSE(blinded());
}

TEST_F(BossTest, HeStandsDownWhenThePlayerFallsAndFightsOnAfterARevive) {
    StartWithBoss(12, "boss/volley");
    Movement().GetHit(kHealth, DamageSource::shootFail);
    EXPECT_FALSE(RunUntilWarned(3.2s));
    // No new call to BattleMode follows, so he must take up the fight by himself, and at his
    // normal speed.
    Fighter().Ressurect();
    EXPECT_TRUE(RunUntilWarned(6s));
    EXPECT_FLOAT_EQ(boss->meshAgent->speed, 2.4f);
}

}  // namespace
}  // namespace tolvane
