/*
 * Tests danger zones, artillery and first aid. Warn takes an ability by hand along the path from
 * its settings through the pool to an active zone, so an impact can be studied without anyone
 * firing it; other cases place level objects and let them act. An impact follows its warning after
 * a delay, so the tests alternate between moving people and running time.
 */
#include "game/core/battle/Pool.h"
#include "game/world/zones/ArtilleryZone.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FirstAidZone.h"
#include "tests/game/heavies/HeaviesTest.h"

namespace tolvane {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

class AreasTest : public HeaviesTest {
protected:
    static Ref<DangerZone> Warn(std::string_view abilityName) {
        const AbilityAsset ability = AbilityAsset::Named(abilityName);
        // Fills the underscored working values that follow the hard mode setting, so it has to run
        // before the zone is activated.
        ability->UpdateAbility();
        const Ref<DangerZone> zone = Pool::instance->InstantiateDZone(ability->zoneID);
        zone->transform->SetPosition(kZero);
        zone->Activate(ability);
        return zone;
    }
};

TEST_F(AreasTest, AHardRunScalesAnAbilityOnceHoweverManyShareIt) {
    Ability ability{.size = {4, 4, 1}, .spawnDelay = 1, .explosionDelay = 2, .minDmg = 10, .maxDmg = 20};
    ability.reloadAbilityTime = 8;
    Data().settings->hardMode = true;
    ability.UpdateAbility();
    // The second call must start from the base values again. Damage of 10 becomes 15 at one and a
    // half times; compounding would give 22.5. Size grows by a fifth, and the delays and the
    // reload shrink to three quarters.
    ability.UpdateAbility();
    EXPECT_THAT(ability._size, IsNear({4.8f, 4.8f, 1.2f}));
    EXPECT_THAT((std::array{ability._minDmg, ability._maxDmg, ability._spawnDelay, ability._explosionDelay,
                            ability._reloadAbilityTime}),
                testing::ElementsAre(15, 30, 0.75f, 1.5f, 6));

    Data().settings->hardMode = false;
    ability.UpdateAbility();
    EXPECT_EQ(ability._maxDmg, 20);
}

TEST_F(AreasTest, AWarningHurtsWhoeverIsInsideAtTheImpactAndGoesBackToItsPool) {
    Start();
    constexpr Vec3 kOutside{3.5f, 0, 0};
    const struct {
        Vec3 atFirst, atImpact;
        bool hurt;
    } cases[] = {{kZero, kZero, true}, {kZero, kOutside, false}, {kOutside, {2.8f, 0, 0}, true}};
    // Where he stands at the impact decides, not where he stood when the warning appeared: 2.8
    // from the centre is inside and 3.5 is outside.
    for (const auto& [atFirst, atImpact, hurt] : cases) {
        Fighter().hp = kHealth;
        MoveFighter(atFirst);
        Warn("artillery/volley");
        Run(1s);
        MoveFighter(atImpact);
        Run(0.5s);
        EXPECT_EQ(Harm(), 0);
        Run(1.5s);
        // When he should be unhurt both bounds become 0, so the range then demands exactly no
        // harm.
        EXPECT_THAT(Harm(), AllOf(Ge(hurt ? 18 : 0), Le(hurt ? 26 : 0)));
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(AreasTest, EachAllyInAnImpactGetsHisOwnRoll) {
    Start();
    const Ref<NPC> left = PlaceAlly({-1.5f, 0, 0});
    const Ref<NPC> right = PlaceAlly({1.5f, 0, 0});
    Warn("artillery/volley");
    Run(2s);
    // The larger of the two values is below full health, so both were hit. A single shared roll
    // would leave them equal.
    EXPECT_LT(std::max(left->hp, right->hp), kHealth);
    EXPECT_NE(left->hp, right->hp);
}

TEST_F(AreasTest, AStripHurtsWhereItIsDrawn) {
    Start();
    // The strip begins at the origin and runs along x with its centre at 9. Points at 8 and 16 are
    // hit, while 19.5 and -2 lie past its ends; across it, 1.7 is inside and 2.2 outside.
    const struct {
        Vec3 place;
        bool hurt;
    } cases[] = {{{16, 0, 0}, true},     {{8, 0, 1.7f}, true},   {{8, 0, -1.7f}, true}, {{8, 0, 2.2f}, false},
                 {{8, 0, -2.2f}, false}, {{19.5f, 0, 0}, false}, {{-2, 0, 0}, false}};
    for (const auto& [place, hurt] : cases) {
        Fighter().hp = kHealth;
        MoveFighter(place);
        const Ref<DangerZone> strip = Warn("vehicles/cannon");
        strip->LayAlong(kZero, kRight);
        EXPECT_THAT(strip->entity->Get<DecalProjector>()->Projection().center, IsNear({9, 0, 0}));
        Run(3s);
        EXPECT_EQ(Harm() > 0, hurt) << ToText(place);
    }
}

TEST_F(AreasTest, ArtilleryFiresOnlyWhileThePlayerIsInItsZone) {
    Start("[{ template: level/artillery, position: [0, 0, 30] }]");
    Hub().KillEnemy({});
    EXPECT_FALSE(RunUntilWarned(4s));

    MoveFighter({0, 0, 15});
    Run(3.2s);
    EXPECT_EQ(Warnings().Count(), 3);

    MoveFighter(kZero);
    // Gives shells that were already announced time to land, so a warning seen afterwards would be
    // a new one.
    Run(3s);
    EXPECT_FALSE(RunUntilWarned(5s));
}

TEST_F(AreasTest, ArtillerySkipsShellsWithNoGroundUnderThem) {
    // With this mask no ground is found beneath the shells, so the active zone must stay without
    // warnings.
    Start("[{ name: Guns, components: { ArtilleryZone: { ability: artillery/volley, mask: [Debris] } } }]");
    Find<ArtilleryZone>("Guns")->Activate();
    EXPECT_FALSE(RunUntilWarned(6s));
}

TEST_F(AreasTest, FirstAidHealsEveryoneByFifthsWhileThePlayerStays) {
    Start("[{ template: level/first_aid, position: [0, 0, 10] }]");
    const Ref<FirstAidZone> zone = Find<FirstAidZone>("FirstAid");
    const Ref<NPC> ally = PlaceAlly({-8, 0, 0});
    Fighter().hp = 300;
    ally->hp = 100;
    EXPECT_FALSE(zone->used);

    MoveFighter({0, 0, 9});
    Run(1.2s);
    MoveFighter(kZero);
    Run(2s);
    EXPECT_TRUE(zone->used);
    // Both gained the same 400 (300 to 700, 100 to 500), although the ally stands well away from
    // the zone. Nothing more arrived in the two seconds after the player left.
    EXPECT_EQ(Fighter().hp, 700);
    EXPECT_EQ(ally->hp, 500);

    MoveFighter({0, 0, 9});
    // A used zone still heals on a second visit, and it stops at full health.
    Run(3s);
    EXPECT_EQ(Fighter().hp, kHealth);
    EXPECT_EQ(ally->hp, kHealth);
}

TEST_F(AreasTest, FirstAidDoesNotRaiseTheDead) {
    Start("[{ template: level/first_aid }]");
    Movement().GetHit(kHealth, DamageSource::shootFail);
    Run(1.5s);
    EXPECT_FALSE(Fighter().IsAlive());
}

}  // namespace
}  // namespace tolvane
