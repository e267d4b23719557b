/*
 * Fires a mounted rifle by direct calls and checks the shells it adds to the hub, its reload, and
 * the blow it deals when it has no muzzle. MountGun has to come first, as it builds the battle and
 * sets the gun that Fire uses. Cancel tokens stand for the owner being interrupted.
 */
#include "game/world/enemies/Shell.h"
#include "game/world/enemies/Weapon.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

class WeaponTest : public BattleTest {
protected:
    /// A rifle that points along +x and a little upward, away from the fighter.
    void MountGun(const std::string& fields) {
        StartBattle(
            Concat("[{ template: guns/rifle, position: [5, 1, 5], rotation: [-20, 90, 0], "
                   "components: { Weapon: { ",
                   fields, " } } }]"));
        HoldFire();
        gun = Find<Weapon>("Rifle");
    }

    void Fire(CancelToken token = CancelToken(), bool exact = true) const {
        gun->Shoot(token, nullptr, Fighter().playerMovement, exact);
    }

    Ref<Weapon> gun;
};

TEST_F(WeaponTest, ShotsFlyLevelAlongTheBarrelAndStrayOnlyWithinTheSpread) {
    MountGun("fx: Muzzle, spread: 10, dmg: [3, 7], maxBulletsMagazine: 99");
    Fire();
    // The barrel is pitched by 20 degrees, yet the shell flies level: its heading is kept and the
    // pitch dropped.
    EXPECT_THAT(Hub().allShels.back()->transform->Forward(), IsNear(kRight));
    EXPECT_THAT(Hub().allShels.back()->transform->Position(), IsNear(gun->GetFxTr()->Position()));

    float widest = 0.0f;
    for (int shot = 0; shot < 40; ++shot) {
        Fire(CancelToken(), false);
        const Shell& shell = *Hub().allShels.back();
        widest = std::max(widest, Angle(shell.transform->Forward(), kRight));
        EXPECT_THAT(shell.dmg, testing::AllOf(testing::Ge(3.0f), testing::Le(7.0f)));
        EXPECT_FALSE(shell.ally);
    }
    // Forty shots have to come near the spread of 10 without passing it, and the extra 0.01 is for
    // rounding.
    EXPECT_THAT(widest, testing::AllOf(testing::Gt(7.0f), testing::Le(10.01f)));

    gun->ShootPvP(CancelToken(), true);
    EXPECT_TRUE(Hub().allShels.back()->ally);
    gun->SniperShoot(CancelToken(), gun->GetFxTr()->Position() + Vec3{0, -3, 4});
    // Unlike the other shots this one keeps its slope: {0, -3, 4} has length 5, which gives {0,
    // -0.6, 0.8}.
    EXPECT_THAT(Hub().allShels.back()->transform->Forward(), IsNear({0, -0.6f, 0.8f}));
}

TEST_F(WeaponTest, AnEmptyMagazineIsRefilledEvenIfItsOwnerIsInterrupted) {
    MountGun("fx: Muzzle, maxBulletsMagazine: 2, reloadTime: 1");
    CancelSource owner;
    // Two pulls empty the magazine, and the third fires nothing but starts the reload.
    for (int pull = 0; pull < 3; ++pull) {
        Fire(owner.Token());
    }
    EXPECT_EQ(Hub().allShels.Count(), 2);
    owner.Cancel();

    Run(0.9s);
    EXPECT_TRUE(gun->reloading);
    Run(0.2s);
    EXPECT_FALSE(gun->reloading);
    Fire(owner.Token());
    // The token is already cancelled, so the pull takes no bullet and the full refill is still
    // there.
    EXPECT_EQ(gun->bulletsInMagazine, 2);
}

TEST_F(WeaponTest, AShotThatMissesStopsAndIsUsedAgain) {
    MountGun("fx: Muzzle, maxBulletsMagazine: 9");
    Fire();
    const Ref<Shell> shell = Hub().allShels.back();
    Run(1.9s);
    EXPECT_TRUE(shell->_activated);
    // The shell stops before 2.8 s but stays in the hub's list until about 3 s. The next shot then
    // wakes the same object.
    Run(0.9s);
    EXPECT_FALSE(shell->_activated);
    EXPECT_EQ(Hub().allShels.Count(), 1);
    Run(0.2s);
    EXPECT_TRUE(Hub().allShels.empty());

    Fire();
    Run(1.9s);
    EXPECT_TRUE(shell->_activated);
}

TEST_F(WeaponTest, WithoutAMuzzleItStrikesAPlayerWhoIsStillInReachHalfASecondLater) {
    MountGun("distance: 4, dmg: [10, 10]");
    // Reach is measured from the owner at z = 9, not from the gun.
    gun->owner = Build("position: [0, 0, 9]")->Add<Target>();
    const struct {
        float gap;
        bool cancelled;
        float damage;
    } cases[] = {{4.4f, false, 10}, {4.6f, false, 0}, {1, true, 0}};
    for (const auto& [gap, cancelled, damage] : cases) {
        const float before = Fighter().hp;
        CancelSource owner;
        Fire(owner.Token());
        Run(0.4s);
        // In the first case he was 9 away when the trigger was pulled and is still hit, so his
        // place at the moment of the blow decides. The limit lies between 4.4 and 4.6, a little
        // over the weapon's distance of 4.
        MoveFighter({0, 0, 9 - gap});
        if (cancelled) {
            owner.Cancel();
        }
        Run(0.2s);
        EXPECT_FLOAT_EQ(before - Fighter().hp, damage) << "at " << gap;
    }
    EXPECT_FALSE(gun->reloading);
}

}  // namespace
}  // namespace tolvane
