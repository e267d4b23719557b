/*
 * Sets off grenades and effects in a running battle and checks what they do to soldiers, vehicles,
 * crates and the fighter, and what is recorded and paid for it. Some tests call Explode directly
 * to get exact distances; others drop a pooled grenade and follow it through landing, fuse, blast
 * and effect. Time moves only when a test steps or runs the battle, so delays can be checked
 * closely. The pool, the Hub and the player's record are shared state, which is why several tests
 * clear up or wait for effects to end before going on.
 */
#include "engine/audio/Audio.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/Money.h"
#include "game/core/battle/Pool.h"
#include "game/core/battle/TargetGroup.h"
#include "game/core/player/Granade.h"
#include "game/core/player/ProjectileMath.h"
#include "game/world/enemies/Tank.h"
#include "tests/game/battle/Dummy.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

constexpr Vec3 kSpot{0, 0, 30};  ///< Out of the fighter's range.

// The least that a blast can break. Destroy just sets a flag, so a test can tell lost health from
// being broken.
class Crate final : public Component, public IDestoyable {
public:
    Ref<Transform> myTr() const override { return transform; }
    float lives() const override { return hp; }
    void SetLives(float value) override { hp = value; }
    void DealDmg(float dmg) override { hp -= dmg; }
    void Destroy(Vec3 /*pos*/) override { broken = true; }

    float hp = 150;
    bool broken = false;
};

class BlastTest : public BattleTest {
protected:
    BlastTest() { StartBattle(); }

    static Ref<Crate> PlaceCrate(Vec3 position) {
        const Ref<Crate> crate = Entity::Create("Crate")->Add<Crate>();
        crate->transform->SetPosition(position);
        // Listed by hand, as nothing else here adds the crate to the Hub. A broken crate is
        // expected to leave this list.
        Hub().allDestrs.emplace_back(crate);
        return crate;
    }

    // With the default velocity the grenade simply falls. It is launched before it is activated,
    // and a test may activate it again to change the thrower.
    static Ref<Granade> Drop(int id, Vec3 from, Vec3 velocity = {}, float radiusFactor = 1) {
        const Ref<Granade> granade = Pool::instance->InstantiateGranade(id);
        granade->Launch(Fighter().entity, from, velocity);
        granade->Activate(Hub().player, radiusFactor, 1);
        return granade;
    }

    // Gives the first effect with this id, or null, so the result also serves as a yes or no.
    static Ref<Explosion> Shown(int fxID) {
        for (const Ref<Explosion> fx : World::FindAll<Explosion>()) {
            if (fx->fxID == fxID) {
                return fx;
            }
        }
        return nullptr;
    }

    /// Steps until the sound is playing, and answers whether it came.
    bool Hears(std::string_view sound) {
        return RunUntil([clip = Asset<AudioClip>::Named(sound)] { return Audio::CountPlaying(clip) > 0; });
    }

    /// Makes the first mission of each kind active, in this order.
    static void TakeMissions(std::initializer_list<Mission::MissionType> kinds) {
        Record().activeMissions = {};
        int slot = 0;
        for (const auto kind : kinds) {
            // The catalogue must contain a mission of each kind asked for, since the result of the
            // search is used unchecked.
            const auto mission = std::ranges::find(Data().missions->allMissions, kind, &Mission::myType);
            Record().activeMissions.at(slot++).missionID = mission->missionID;
        }
    }

    static float StoredCount(int slot) {
        const MissionData stored = StoredRecord().activeMissions.at(slot);
        // Progress is stored as a share of the required count: 0.2 of 10 gives 2. Callers compare
        // with a small tolerance because of the rounding.
        return stored.missionProgress *
               static_cast<float>(Data().missions->GetMissionByID(stored.missionID)->coundReq);
    }
};

TEST_F(BlastTest, DamageFallsOffWithDistanceAndEndsAtTheRadius) {
    // Damage is 100 divided by the distance, but never above 100: 4 away gives 25, and 0.5 away
    // gives 100, not 200. At exactly 5 it still hits.
    const struct { float distance, damage; } cases[] = {{0.5f, 100}, {4, 25}, {5, 20}, {5.01f, 0}};
    for (const auto& [distance, damage] : cases) {
        const Ref<Dummy> dummy = Dummy::At(kSpot + kRight * distance);
        Step();
        EXPECT_FALSE(Explode(kSpot));
        EXPECT_FLOAT_EQ(dummy->Damage(), damage) << "at " << distance;
        // Removed so that the next blast meets just its own dummy.
        dummy->entity->Destroy();
    }
}

TEST_F(BlastTest, DestructiblesTakeFullDamageWithinTheRadiusOnTheGround) {
    // In a straight line this crate is about 5.4 away, but height is ignored and 4.5 along the
    // ground is within 5. The other one, at exactly 5, is out of reach, unlike a soldier at that
    // distance.
    const Ref<Crate> above = PlaceCrate(kSpot + Vec3{4.5f, 3, 0});
    const Ref<Crate> onTheEdge = PlaceCrate(kSpot + kRight * 5);
    // Poison leaves crates alone, so the 150 falls to 50 with the next blast and below zero with
    // the one after.
    Explode(kSpot, kPoison);
    Explode(kSpot);
    EXPECT_EQ(above->hp, 50);
    EXPECT_FALSE(above->broken);
    Explode(kSpot);
    EXPECT_TRUE(above->broken);
    EXPECT_EQ(onTheEdge->hp, 150);
    EXPECT_THAT(Hub().allDestrs, testing::ElementsAre(Ref<IDestoyable>(onTheEdge)));
}

TEST_F(BlastTest, ATankIsHitOnceForEachPartInReachAndCountsAsDestroyed) {
    const Ref<Tank> tank = Place<Tank>("level/tank", kSpot);
    Step(2);
    const auto parts = static_cast<float>(tank->myColliders.Count());
    const float full = Data().items->GetItemByID<WeaponSO>(kFrag)->dataSO.baseDmgVenicles;
    // One blast at the hatch takes full damage for each part, which leaves a half share, and the
    // second destroys the tank.
    tank->hp = 1.5f * full * parts;
    const Vec3 hatch = tank->myColliders.back()->WorldBounds().Center();

    EXPECT_FALSE(Explode(hatch + kRight * 12));
    EXPECT_FALSE(Explode(hatch, kPoison));
    // The blast hits, but the answer is false because nothing was destroyed by it.
    EXPECT_FALSE(Explode(hatch));
    EXPECT_FLOAT_EQ(tank->hp, 0.5f * full * parts);
    EXPECT_TRUE(Explode(hatch));
    EXPECT_EQ(StoredRecord().destroyTotal, 1);
    EXPECT_EQ(StoredRecord().killTotal, 0);
}

TEST_F(BlastTest, KillsCountOnceAndAreStored) {
    using enum Mission::MissionType;
    TakeMissions({Kill, MultiKill, DealDmg});
    Dummy::At(kSpot, 60);
    Dummy::At(kSpot + kRight * 3, 30);
    Step();
    EXPECT_TRUE(Explode(kSpot));
    // Both are dead already, so a second blast must not add to any of the totals.
    EXPECT_FALSE(Explode(kSpot));

    EXPECT_EQ(StoredRecord().killTotal, 2);
    // The damage is counted in full, even beyond the health that was left: 100 at the centre and
    // 100 / 3 at a distance of 3 make 133.
    EXPECT_EQ(StoredRecord().dmgTotal, 133);
    EXPECT_EQ(StoredRecord().playerExp, 2 * Dummy::kExperience);
    EXPECT_NEAR(StoredCount(0), 2, 0.01f);
    // Two kills by one blast count as a single multiple kill.
    EXPECT_NEAR(StoredCount(1), 1, 0.01f);
    EXPECT_NEAR(StoredCount(2), 133, 0.01f);
}

TEST_F(BlastTest, ShockOnlyStunsAndPoisonSparesTheFighterAndVehicles) {
    HoldFire();
    const Ref<Dummy> soldier = Dummy::At({4, 0, 0});
    const Ref<Dummy> vehicle = Dummy::At({-2, 0, 0});
    vehicle->myType = Target::Type::venicle;
    Step();

    Explode(kZero, kShock);
    EXPECT_EQ(soldier->stunnedFor, Data().settings->shockTime);
    EXPECT_EQ(soldier->hits, 0);
    Explode(kZero, kPoison);
    // Poison does not weaken with distance: 4 away, the soldier takes the whole base damage. It is
    // not added to dmgTotal either, as checked below.
    EXPECT_EQ(soldier->Damage(), Data().items->GetItemByID<WeaponSO>(kPoison)->dataSO.baseDmgSoldiers);

    EXPECT_EQ(vehicle->hits, 0);
    EXPECT_EQ(vehicle->stunnedFor, 0);
    EXPECT_EQ(Record().dmgTotal, 0);
    EXPECT_EQ(Fighter().hp, Fighter().maxHp);
}

TEST_F(BlastTest, TheFightersOwnGrenadeCanKillHim) {
    List<DamageSource> defeats;
    Hub().e_gameOver.Subscribe(&Hub(), [&](DamageSource source) { defeats.push_back(source); });
    Explode(Fighter().transform->Position() + kRight * 4);
    // 4 away costs 100 / 4 = 25.
    EXPECT_NEAR(Fighter().hp, 75, 0.01f);
    Explode(Fighter().transform->Position());
    // The blast before this one has already killed him; this one must not report the defeat again.
    Explode(Fighter().transform->Position());
    EXPECT_THAT(defeats, testing::ElementsAre(DamageSource::granadeFail));
}

TEST_F(BlastTest, ANewShakeReplacesTheLastAndRunsItsOwnTime) {
    const RigCamera::Noise& noise = Hub().targetGroup->virtualCamera->noise;
    Explode(kSpot);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1);
    Run(0.2s);
    Explode(Fighter().transform->Position() + kRight * 8);
    Run(0.3s);
    // By now 0.5 s have passed since the first shake and 0.3 s since the second. The first one's
    // end must not cut the second short, which in turn is over at 0.45 s.
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1.25f);
    Run(0.15s);
    EXPECT_EQ(noise.amplitudeGain, 0);
}

TEST_F(BlastTest, AGrenadeBlowsOnceAFuseAfterItLandsAndScorchesTheGround) {
    const Ref<Dummy> dummy = Dummy::At(kSpot + kRight * 1.6f);
    // The factor of 0.6 shrinks the usual radius of 5 to 3, which is also the size expected of the
    // scorch mark.
    const Ref<Granade> granade = Drop(kFrag, kSpot + kUp * 0.6f, kRight * 4, 0.6f);
    ASSERT_TRUE(RunUntil([&] { return granade->active; }));
    const double landed = Clock::Now();
    ASSERT_TRUE(RunUntil([&] { return dummy->hits > 0; }));

    // The delay is stored in milliseconds. The tolerance leaves room for time advancing in whole
    // frames.
    EXPECT_NEAR(Clock::Now() - landed, granade->dataSO->exlosionDelay / 1000.0, 0.04);
    EXPECT_FALSE(granade->entity->IsActive());
    ASSERT_TRUE(Shown(Explosion::kBlast) && Shown(Explosion::kScorch));
    EXPECT_THAT(Shown(Explosion::kScorch)->dP->size, IsNear(kOne * 3));
    // Waiting until all effects are gone gives a second blast time to show up in the count below.
    EXPECT_TRUE(RunUntil([] { return World::FindAll<Explosion>().empty(); }));
    EXPECT_EQ(dummy->hits, 1);
}

TEST_F(BlastTest, EveryGrenadeOfTheCatalogueIsHeardAndGoesBackToItsPool) {
    using Kind = WeaponDataSO::GrandeType;
    // A grenade of a kind that is missing here makes the lookup below throw, so a new kind needs
    // its sound added.
    const std::map<Kind, std::string_view> blasts{
        {Kind::dmg, "blast"}, {Kind::shock, "blast_shock"}, {Kind::poison, "blast_poison"}};
    for (const Asset<ItemSO>& item : Data().items->itemsBase) {
        if (item->slotType != SlotType::weapon) {
            continue;
        }
        SCOPED_TRACE(item.Name());
        const Ref<Granade> granade = Drop(item->itemID, kSpot + kUp * 2);
        // The checks run from left to right and each one steps the battle, so the sounds must also
        // come in this order.
        EXPECT_TRUE(Hears("throw") && Hears("bounce") && Hears(blasts.at(granade->dataSO->myType)));
        // Long enough for the effects to end, so that the next grenade starts with none left over.
        Run(11s);
        EXPECT_FALSE(granade->entity->IsActive());
        EXPECT_TRUE(World::FindAll<Explosion>().empty());
    }
}

TEST_F(BlastTest, AGrenadeThatStrikesAWallFallsInsteadOfHanging) {
    // The wall's near side is at z = 30.5, half a unit ahead of where the grenade starts, and
    // reaches from the ground to a height of 8.
    Build(
        "{ name: Wall, layer: Obstacles, position: [0, 4, 31], components: { BoxCollider: { size: [6, 8, 1] "
        "} } }");
    const Ref<Granade> granade = Drop(kPoison, kSpot + kUp * 5, kForward * 8);
    Run(3s);
    EXPECT_LT(granade->transform->Position().y, 0.5f);
}

TEST_F(BlastTest, APoisonCloudTicksTwentyTimesEvenWhenItsThrowerIsGone) {
    class Thrower final : public Component, public IExp {
        // No experience may reach a thrower who no longer exists, so a call here fails the test.
        void AddExp(int /*amount*/) override { ADD_FAILURE(); }
    };
    const Ref<Thrower> thrower = Entity::Create("Thrower")->Add<Thrower>();
    const Ref<Dummy> strong = Dummy::At(kSpot + kRight * 2);
    // With 1 health it dies in the cloud, and that kill still has to be counted.
    Dummy::At(kSpot - kRight * 2, 1);
    // Drop has activated it for the player; this second call puts the thrower in his place.
    Drop(kPoison, kSpot + kUp)->Activate(thrower, 1, 1);
    thrower->entity->Destroy();

    Run(5s);
    EXPECT_TRUE(Shown(Explosion::kPoisonCloud));
    Run(8s);
    EXPECT_EQ(strong->hits, 20);
    EXPECT_EQ(Record().killTotal, 1);
    EXPECT_FALSE(Shown(Explosion::kPoisonCloud));
}

TEST_F(BlastTest, EveryThrowHasARealSpeed) {
    const Ref<Transform> hand = Entity::Create("Hand")->transform;
    // Launched at 45 degrees, the squared speed is 9.81 times the ground distance plus the height:
    // for {6, 2, 8} that is 10 + 2 = 12. For {0, -5, 2} the sum is negative and has no real root,
    // so the ground distance of 2 is used alone. Without any ground distance the speed is 0.
    const struct {
        Vec3 target;
        float speed;
    } cases[] = {{{0, 0, 10}, std::sqrt(98.1f)},
                 {{6, 2, 8}, std::sqrt(12 * 9.81f)},
                 {{0, -5, 2}, std::sqrt(2 * 9.81f)},
                 {kZero, 0},
                 {{0, 3, 0}, 0}};
    for (const auto& [target, speed] : cases) {
        EXPECT_NEAR(ProjectileMath::calcBallisticVelocityVector(hand, target, 45).Length(), speed, 1e-3f);
    }
}

TEST_F(BlastTest, ThePoolKeepsTenIdleAndHandsThemOutAsNew) {
    List<Ref<Explosion>> taken;
    for (int count = 0; count < 12; ++count) {
        taken.push_back(Pool::instance->InstantiateFx(Explosion::kPoisonCloud));
    }
    for (const Ref<Explosion> cloud : taken) {
        // Parent, scale and fade are all changed before the effect is given back, so that anything
        // not reset shows on the one handed out below.
        cloud->transform->SetParent(Fighter().transform);
        cloud->transform->SetLocalScale({4, 2, 4});
        cloud->FadeOutFx();
        Step(5);
        Pool::instance->ReleaseFX(cloud, Explosion::kPoisonCloud);
    }
    Step();
    // Of the twelve given back, ten are kept and two are destroyed, which leaves their references
    // empty.
    EXPECT_EQ(std::ranges::count(taken, Ref<Explosion>()), 2);

    const Ref<Explosion> again = Pool::instance->InstantiateFx(Explosion::kPoisonCloud);
    Step(5);
    EXPECT_TRUE(taken.Contains(again));
    EXPECT_EQ(again->pS->startColor.a, 0.5f);
    EXPECT_EQ(again->transform->LocalScale(), kOne);
    EXPECT_EQ(again->transform->Parent(), nullptr);
}

TEST_F(BlastTest, AScorchMarkFadesForTwoSecondsAfterItsDelayAndIsThenGivenBack) {
    const Ref<Explosion> mark = Pool::instance->InstantiateFx(Explosion::kScorch);
    const float delay = 6;  // Its delayHide.
    Run(Seconds(delay - 0.1f));
    EXPECT_EQ(mark->dP->fadeFactor, 1);
    // This makes 7 s, one second into the fade of two. Eased out, half the way leaves 0.5 * 0.5 =
    // 0.25.
    Run(1.1s);
    EXPECT_NEAR(mark->dP->fadeFactor, 0.25f, 0.03f);  // Halfway, eased out.
    // At 7.95 s the mark is still in use; 0.1 s later the fade is over and it is back in the pool.
    Run(0.95s);
    EXPECT_TRUE(mark->entity->IsActive());
    Run(0.1s);
    EXPECT_FALSE(mark->entity->IsActive());
    EXPECT_EQ(mark->dP->fadeFactor, 0);
}

TEST_F(BlastTest, AnEffectGivenBackEarlyStartsItsFadeAfreshAndADestroyedOneIsSkipped) {
    const Ref<Explosion> mark = Pool::instance->InstantiateFx(Explosion::kScorch);
    ASSERT_TRUE(RunUntil([&] { return mark->dP->fadeFactor < 0.5f; }));
    Pool::instance->ReleaseFX(mark, Explosion::kScorch);
    ASSERT_EQ(Pool::instance->InstantiateFx(Explosion::kScorch), mark);
    // Shorter than the delay of 6 s, so the mark must still be at full strength. A fade left over
    // from its first use would show here.
    Run(3s);
    EXPECT_TRUE(mark->entity->IsActive());
    EXPECT_EQ(mark->dP->fadeFactor, 1);

    Pool::instance->ReleaseFX(mark, Explosion::kScorch);
    // Destroyed while it lies in the pool, so the pool has to pass over it, both when it is given
    // back again and when the next mark is asked for.
    mark->entity->Destroy();
    Step();
    Pool::instance->ReleaseFX(mark, Explosion::kScorch);
    EXPECT_TRUE(Pool::instance->InstantiateFx(Explosion::kScorch));
}

TEST_F(BlastTest, CoinsWaitUntilTheFighterComesAndEachPaysTheWholeProduct) {
    int worth = 0;
    Hub().SpawnItems([&](int told) { worth = told; }, 0, Dummy::At(kSpot, 0)->transform, true);
    Run(3s);
    const List<Ref<Money>> coins = World::FindAll<Money>();
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(worth % coins.Count(), 0);
    EXPECT_THAT(worth / coins.Count(), testing::AllOf(testing::Ge(10), testing::Le(19)));
    EXPECT_EQ(Fighter().moneyCollected, 0);

    MoveFighter(kSpot);
    EXPECT_TRUE(Hears("coin"));
    Run(2s);
    // The worth told is already coins times value, and each coin pays all of it: 3 coins of 12
    // tell 36 and pay 108.
    EXPECT_EQ(Fighter().moneyCollected, worth * coins.Count());
    EXPECT_TRUE(World::FindAll<Money>().empty());
}

// A dying enemy drops by chance, and then draws a count from -4 to 3: only a count above 0 makes coins, each
// worth 10 to 19 times it.
TEST_F(BlastTest, ADyingEnemysCoinsComeByChanceAndNoneForACountOfZeroOrLess) {
    Data().settings->itemsSpawnFromEnemy = 0.25f;
    constexpr int kDeaths = 400;
    List<int> told;
    const Ref<Transform> body = Dummy::At(kSpot, 0)->transform;
    for (int death = 0; death < kDeaths; ++death) {
        Hub().SpawnItems([&told](int worth) { told.push_back(worth); }, 0, body, false);
    }
    Run(1.2s);

    // A quarter of 400 deaths is 100, give or take 30 for chance.
    EXPECT_THAT(told.Count(), testing::AllOf(testing::Gt(kDeaths / 4 - 30), testing::Lt(kDeaths / 4 + 30)));
    const auto [least, most] = std::ranges::minmax(told);
    // Only four or three coins reach these: the draw takes in both of its ends.
    EXPECT_THAT(least, testing::AllOf(testing::Ge(-4 * 19), testing::Lt(-3 * 19)));
    // Two coins bring 38 at most, so anything above that comes from a draw of 3.
    EXPECT_THAT(most, testing::AllOf(testing::Gt(2 * 19), testing::Le(3 * 19)));
    int fewestCoins = 0;
    int mostCoins = 0;
    int paying = 0;
    for (const int worth : told) {
        if (worth > 0) {
            ++paying;
            // Rounds up, as no coin is worth more than 19 times the count of one: a worth of 36
            // needs at least 2 coins, and at 10 apiece makes 3 at most.
            fewestCoins += (worth + 18) / 19;
            mostCoins += worth / 10;
        }
    }
    // Three of the eight counts from -4 to 3 are above 0, so about 3/8 of the drops pay.
    EXPECT_THAT(paying, testing::AllOf(testing::Gt(told.Count() * 3 / 8 - 20),
                                       testing::Lt(told.Count() * 3 / 8 + 20)));
    const List<Ref<Money>> coins = World::FindAll<Money>();
    EXPECT_THAT(coins.Count(), testing::AllOf(testing::Ge(fewestCoins), testing::Le(mostCoins)));
    for (const Ref<Money>& coin : coins) {
        EXPECT_GT(coin->count, 0);
    }
}

TEST_F(BlastTest, NoCoinsDropWithoutGroundOrABody) {
    int told = 0;
    const auto count = [&](int /*worth*/) { ++told; };
    const Ref<Entity> body = Entity::Create("Body");
    Hub().SpawnItems(count, 0, body->transform, true);
    // The coins come some time after the call, so the body is already gone when they are due.
    body->Destroy();
    Hub().SpawnItems(count, 0, Dummy::At({100, 0, 0})->transform, true);
    Run(1.2s);
    // The callback is still called in both cases, although no coin appears.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(World::FindAll<Money>().empty());
}

}  // namespace
}  // namespace tolvane
